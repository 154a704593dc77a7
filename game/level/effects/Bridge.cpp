#include "game/level/effects/Bridge.h"

namespace vx {

VX_REGISTER_COMPONENT(Bridge)

} // namespace vx
