#pragma once
// planted: the level includes a control of the UI
#include "game/ui/bars/BlueprintButton.h"
