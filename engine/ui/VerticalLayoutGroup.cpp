/*
 * Registers the column layout component; the class declaration fixes its axis.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/assets/Reflect.h"

namespace vx {

VX_REGISTER_COMPONENT(VerticalLayoutGroup)

} // namespace vx
