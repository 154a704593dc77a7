#include "engine/world/Grid.h"

namespace vx {

VX_REGISTER_COMPONENT(Grid)

} // namespace vx
