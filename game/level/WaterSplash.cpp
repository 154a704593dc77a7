#include "game/level/WaterSplash.h"

namespace vx {

VX_REGISTER_COMPONENT(WaterSplash)

} // namespace vx
