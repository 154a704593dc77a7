#pragma once
// The effect left in a cell where something broke: a grid object whose template
// sets its cell properties and animation.

#include "game/level/grid/GridObject.h"

namespace vx {

class Explosion : public GridObject {
    VX_COMPONENT(Explosion, GridObject)
};

} // namespace vx
