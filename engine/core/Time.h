#pragma once
// The engine's clocks.
//
// Scaled (game) time advances by the real frame time × timeScale, capped at
// maximumDeltaTime per frame so that a stall does not unleash hundreds of
// simulation steps. Simulation steps of fixedDeltaTime run whenever enough
// scaled time has accumulated; none run while timeScale or fixedDeltaTime is 0.
// Real (unscaled) time always advances by the real frame time.

#include <algorithm>
#include <cstdint>

namespace vx {

class Time {
public:
    static constexpr float DEFAULT_STEP = 0.02f;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
    /// Length of one simulation step in game seconds (0 while paused).
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(0.0f, seconds); }
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    /// Scaled time of this frame, or the step length inside a simulation step.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Scaled seconds since start, as of this frame (the step's time inside a step).
    double TimeSinceStart() const { return inFixedStep_ ? fixedTime_ : time_; }
    double UnscaledTimeSinceStart() const { return unscaledTime_; }
    double FixedTime() const { return fixedTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }
    std::uint64_t StepCount() const { return stepCount_; }
    bool InFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = DEFAULT_STEP;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    double stepAccumulator_ = 0;
    std::uint64_t frameCount_ = 0, stepCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace vx
