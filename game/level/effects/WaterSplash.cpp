/*
 * Registers the splash component, which adds no behaviour of its own.
 */
#include "game/level/effects/WaterSplash.h"

namespace vx {

VX_REGISTER_COMPONENT(WaterSplash)

} // namespace vx
