#pragma once
// planted: story includes a lasting service
#include "game/services/SoundManager.h"
