/*
 * Registers the abstract SpriteTarget component, which has no method bodies of its own.
 */
#include "engine/world/SpriteTarget.h"

#include "engine/assets/Reflect.h"

namespace vx {

VX_REGISTER_COMPONENT(SpriteTarget)

} // namespace vx
