#include "Format/FileContract.h"
