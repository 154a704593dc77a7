#pragma once
// The splash left in a cell by a blueprint falling into water: a grid object
// whose template sets its cell properties and animation; its animation's end
// removes it (WaterSplashCompleted).

#include "game/level/grid/GridObject.h"

namespace vx {

class WaterSplash : public GridObject {
    VX_COMPONENT(WaterSplash, GridObject)
};

} // namespace vx
