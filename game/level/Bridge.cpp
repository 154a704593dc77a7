#include "game/level/Bridge.h"

namespace vx {

VX_REGISTER_COMPONENT(Bridge)

} // namespace vx
