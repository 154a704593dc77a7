/*
 * Registers FakeMenuOverlay in one source file, outside the header that several tests include.
 */
#include "tests/ui/toolbar/ToolbarScene.h"

namespace vx::test {

VX_REGISTER_COMPONENT(FakeMenuOverlay)

} // namespace vx::test
