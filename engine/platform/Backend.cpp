/*
 * Steps the engine frame by frame, looking for a quit request before each one.
 */
#include "engine/platform/Backend.h"

#include "engine/core/Engine.h"

namespace vx {

void Backend::Run(Engine& engine, long maxFrames) {
    for (long frame = 0; !engine.QuitRequested() && (maxFrames <= 0 || frame < maxFrames); ++frame)
        engine.Frame(NextFrameSeconds());
}

} // namespace vx
