#pragma once
// What a bridge blueprint turns into: a grid object whose template makes its
// cell a floor (and whatever else the template sets). No code of its own.

#include "game/level/grid/GridObject.h"

namespace vx {

class Bridge : public GridObject {
    VX_COMPONENT(Bridge, GridObject)
};

} // namespace vx
