#include "FuzzMain.h"

ZR_FUZZ_TARGET(zr::fuzz::CheckLevels)
