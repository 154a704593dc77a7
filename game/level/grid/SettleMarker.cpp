/*
 * Registers the component, which inherits all its cell handling from GridObject.
 */
#include "game/level/grid/SettleMarker.h"

namespace vx {

VX_REGISTER_COMPONENT(SettleMarker)

} // namespace vx
