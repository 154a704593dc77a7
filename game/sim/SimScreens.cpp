#include "game/sim/SimScreens.h"

namespace vx {

VX_REGISTER_COMPONENT(SimWinScreen)
VX_REGISTER_COMPONENT(SimFailMenu)
VX_REGISTER_COMPONENT(SimToggles)

} // namespace vx
