#include "ModelBuilder/SpaceModelBuilder.h"

#include "Inputer/Inputer.h"
#include "Utility/Console.h"

#include <ostream>

SpaceModelBuilder::SpaceModelBuilder(std::string& path, Inputer& in, Recorder& rec) : ModelBuilder(path, in, rec) {}

SpaceModelBuilder::~SpaceModelBuilder() = default;

void SpaceModelBuilder::BuildModel(SpaceModel& /*model*/)
{
    inputer.ReadCommands(commands);
    Console::Out() << "\n Starting Input Phase..." << std::endl << std::endl;
    Console::Out() << " Input Complete!" << std::endl;
}
