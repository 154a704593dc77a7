#include "tests/support/Probe.h"

namespace vx::test {
VX_REGISTER_COMPONENT(Probe)
} // namespace vx::test
