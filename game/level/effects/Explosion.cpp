#include "game/level/effects/Explosion.h"

namespace vx {

VX_REGISTER_COMPONENT(Explosion)

} // namespace vx
