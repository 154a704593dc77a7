#pragma once
// Runs timed routines and delayed calls by name (see Routine.h for the waits).
//
// Delayed calls (`Invoke`) count scaled time, so they wait while the game is
// paused; they still reach a component whose object is inactive, and die with
// the component. Both routines and delayed calls filed during a frame are due
// at the earliest on the next frame's resumption point.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vx {

class Time;
struct MethodInfo;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    RoutineHandle Start(Component& owner, std::string name, Routine routine);
    void Stop(Component& owner, std::string_view name);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component& owner);

    void Invoke(Component& owner, const MethodInfo& method, double seconds);
    /// Cancels the owner's pending calls of that name; an empty name cancels all of them.
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    /// The simulation-step resumption point: routines waiting for a step.
    void RunStepPoint();
    /// The per-frame point after Update: due delayed calls, then routines waiting
    /// for a frame, for seconds or for a condition.
    void RunFramePoint();

    std::size_t PendingRoutineCount() const { return stepWaiters_.size() + frameWaiters_.size(); }

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void File(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool FrameWaitOver(RoutineState& state) const;

    struct PendingCall {
        Ref<Component> target;
        const MethodInfo* method;
        double due;
        std::uint64_t filedFrame;
    };

    const Time& time_;
    std::vector<std::weak_ptr<RoutineState>> stepWaiters_;
    std::vector<std::weak_ptr<RoutineState>> frameWaiters_;
    std::vector<PendingCall> calls_;
};

} // namespace vx
