/*
 * Registers the row layout group; its measuring and placing are inherited from LayoutGroup.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/assets/Reflect.h"

namespace vx {

VX_REGISTER_COMPONENT(HorizontalLayoutGroup)

} // namespace vx
