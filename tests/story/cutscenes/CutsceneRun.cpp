/*
 * Registers SoundLog in a single source file, since several tests include its header.
 */
#include "tests/story/cutscenes/CutsceneRun.h"

namespace vx::test {

VX_REGISTER_COMPONENT(SoundLog)

} // namespace vx::test
