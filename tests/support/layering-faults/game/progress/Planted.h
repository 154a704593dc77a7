#pragma once
// planted: progress includes the level
#include "game/level/controller/Level.h"
