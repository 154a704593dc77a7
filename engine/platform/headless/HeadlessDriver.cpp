/*
 * Owns an engine built from the given options and steps it without a window. Touches, wheel
 * movement and key edges set between calls are there for the next Frame, which drops them
 * afterwards.
 */
#include "engine/platform/headless/HeadlessDriver.h"

#include "engine/assets/SceneManager.h"

namespace vx {

HeadlessDriver::HeadlessDriver(Options options) : options_(std::move(options)) {
    EngineConfig config;
    config.contentRoot = options_.contentRoot;
    config.seed = options_.seed;
    config.screenWidth = options_.width;
    config.screenHeight = options_.height;
    engine_ = std::make_unique<Engine>(config);
    engine_->Log().SetEcho(options_.echoDiagnostics);
    keyboard_ = engine_->Provide<Keyboard>(std::make_unique<Keyboard>());
}

void HeadlessDriver::Frame() {
    engine_->GetInput().SetTouches(std::move(pendingTouches_));
    pendingTouches_.clear();
    engine_->GetInput().SetScrollWheel(pendingWheel_);
    pendingWheel_ = 0;
    engine_->Frame(options_.frameSeconds);
    // Cleared after the frame, not before, or keys pressed between two calls would be lost.
    keyboard_->BeginFrame();
}

void HeadlessDriver::RunSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 1 second at 0.02 gives 50, even if the
    // division lands just below.
    int frames = static_cast<int>(seconds / options_.frameSeconds + 0.5);
    Frames(frames);
}

bool HeadlessDriver::LoadScene(const std::string& name) {
    return engine_->Scenes().LoadScene(name);
}

} // namespace vx
