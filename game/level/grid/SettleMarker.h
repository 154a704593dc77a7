#pragma once
// The mark shown, while the game is paused, in the cell in which a blueprint
// will be when it next decides. A grid object without behaviour of its own; its
// template (the blueprints' settleMarkerObject) sets its picture.

#include "game/level/grid/GridObject.h"

namespace vx {

class SettleMarker : public GridObject {
    VX_COMPONENT(SettleMarker, GridObject)
};

} // namespace vx
