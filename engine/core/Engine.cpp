/*
 * Builds the engine's services, tears them down and advances the clock that drives each frame.
 * Frame updates Time before any system, component or routine runs, then pays the scaled time out
 * to Step in fixed slices. What is left over waits in the accumulator for the next frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"

namespace vx {

// Members initialise in the order the class declares them, so config_ and log_ must stay above the
// members that use them here.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed),
      assets_(std::make_unique<AssetLibrary>(config_.contentRoot, log_)),
      world_(std::make_unique<World>(*this)), scenes_(std::make_unique<SceneManager>(*this)) {
    log_.SetPrefix(config_.logPrefix);
    input_.SetScreenSize(config_.screenWidth, config_.screenHeight);
}

Engine::~Engine() {
    // Scene objects go first: their destructors may still reach services.
    world_.reset();
    systems_.clear();
    services_.clear();
}

void Engine::Frame(double realSeconds) {
    Time& t = time_;
    ++t.frameCount_;
    t.unscaledDeltaTime_ = static_cast<float>(realSeconds);
    t.unscaledTime_ += realSeconds;
    // The cap applies after scaling: with a maximum of 0.1, a 2 s hitch advances time_ by 0.1 but
    // unscaledTime_ by 2.
    double scaled = std::min(realSeconds * t.timeScale_, static_cast<double>(t.maximumDeltaTime_));
    t.deltaTime_ = static_cast<float>(scaled);
    t.time_ += scaled;

    for (auto& s : systems_)
        s->BeginFrame(*this);

    if (t.fixedDeltaTime_ > 0) {
        // With a 0.02 s step, 0.05 s runs two steps and leaves 0.01 s.
        t.stepAccumulator_ += scaled;
        // The tolerance keeps 0.08 s at time scale 4 from coming out as three steps.
        while (t.fixedDeltaTime_ > 0 && t.stepAccumulator_ + 1e-7 >= t.fixedDeltaTime_) {
            t.stepAccumulator_ -= t.fixedDeltaTime_;
            Step();
        }
        // The tolerance can let a step take slightly more than was there, leaving a tiny negative.
        t.stepAccumulator_ = std::max(0.0, t.stepAccumulator_);
    }

    world_->RunPendingStarts();
    world_->RunUpdates();
    scheduler_.RunFramePoint();
    for (auto& s : systems_)
        s->Animate(*this);
    for (auto& s : systems_)
        s->Draw(*this);
    world_->FlushRemovals();
    scenes_->FinishLoads();
    world_->FlushRemovals();
}

void Engine::Step() {
    Time& t = time_;
    t.inFixedStep_ = true;
    ++t.stepCount_;
    t.fixedTime_ += t.fixedDeltaTime_;
    world_->RunPendingStarts();
    world_->RunFixedUpdates();
    for (auto& s : systems_)
        s->AfterFixedUpdate(*this);
    scheduler_.RunStepPoint();
    t.inFixedStep_ = false;
}

} // namespace vx
