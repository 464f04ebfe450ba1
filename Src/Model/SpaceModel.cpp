#include "Model/SpaceModel.h"

SpaceModel::SpaceModel(Recorder& rec) : recorder(rec) {}

SpaceModel::~SpaceModel() = default;
