#include "game/level/SettleMarker.h"

namespace vx {

VX_REGISTER_COMPONENT(SettleMarker)

} // namespace vx
