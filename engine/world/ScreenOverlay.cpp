/*
 * Registers the overlay base class as a component type.
 */
#include "engine/world/ScreenOverlay.h"

#include "engine/assets/Reflect.h"

namespace vx {

VX_REGISTER_COMPONENT(ScreenOverlay)

} // namespace vx
