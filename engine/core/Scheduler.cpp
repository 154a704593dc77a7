/*
 * Runs coroutines and delayed calls at two points of the frame loop. Start runs a routine up to
 * its first wait; after each run, Resume either files it for another wait or finishes it. File
 * puts it in one of two waiter lists, which hold weak pointers, while the owning component's list
 * holds the state itself. The frame point runs the due calls first, then the routines.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace vx {

namespace {
// Waits are given in float seconds and frame times add up with rounding: a wait of
// 0.1 s must end after five 0.02 s frames, so "due" allows a microsecond.
constexpr double TIME_TOLERANCE = 1e-6;
} // namespace

RoutineHandle Scheduler::Start(Component& owner, std::string name, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    state->name = std::move(name);
    owner.routines_.push_back(state);
    RoutineHandle handle{state};
    Resume(state); // the first run happens inside the call that starts the routine
    return handle;
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || !state->handle) return;
    // Cleared so that File sees only what this run asks for, not the wait that has just ended.
    state->handle.promise().wait = {};
    // While this is set, Stop only leaves a request: destroying a coroutine that is executing is
    // undefined behaviour.
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->stopRequested || state->handle.done()) {
        Finish(state);
        return;
    }
    File(state);
}

// Frees the coroutine frame and takes the state off its owner's list. The waiter lists are not
// searched; the run points skip the entry by its finished flag or expired pointer.
void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    state->finished = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    // The owner clears this pointer when it goes away (even from inside the routine).
    if (Component* owner = state->owner) {
        auto& list = owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), state), list.end());
    }
}

void Scheduler::File(const std::shared_ptr<RoutineState>& state) {
    WaitRequest& w = state->handle.promise().wait;
    state->filedFrame = time_.FrameCount();
    switch (w.kind) {
    case WaitKind::NEXT_STEP:
        stepWaiters_.push_back(state);
        return;
    case WaitKind::SCALED_SECONDS:
        state->due = time_.TimeSinceStart() + w.seconds;
        break;
    case WaitKind::REAL_SECONDS:
        state->due = time_.UnscaledTimeSinceStart() + w.seconds;
        break;
    case WaitKind::NONE: // a bare co_await of something else: treat as the next frame
        w.kind = WaitKind::NEXT_FRAME;
        break;
    default:
        break;
    }
    frameWaiters_.push_back(state);
}

bool Scheduler::FrameWaitOver(RoutineState& s) const {
    // A wait filed in frame 10 is not examined before frame 11, even one of zero seconds or a
    // condition that already holds.
    if (time_.FrameCount() <= s.filedFrame) return false;
    WaitRequest& w = s.handle.promise().wait;
    switch (w.kind) {
    case WaitKind::NEXT_FRAME:
        return true;
    case WaitKind::SCALED_SECONDS:
        return time_.TimeSinceStart() + TIME_TOLERANCE >= s.due;
    case WaitKind::REAL_SECONDS:
        return time_.UnscaledTimeSinceStart() + TIME_TOLERANCE >= s.due;
    case WaitKind::UNTIL:
        return !w.until || w.until();
    default:
        return true;
    }
}

void Scheduler::RunStepPoint() {
    // Taken out first: a routine that waits for a step again goes into the emptied list and so
    // runs at the next step point, not again in this loop.
    auto batch = std::move(stepWaiters_);
    stepWaiters_.clear();
    for (auto& weak : batch)
        if (auto s = weak.lock(); s && !s->finished) Resume(s);
}

void Scheduler::RunFramePoint() {
    // Delayed calls that are due, earliest first.
    std::vector<PendingCall> due;
    // Calls to keep move to the front and due ones to the back, both in filing order. Calls whose
    // target is gone count as kept and are erased below.
    auto split = std::stable_partition(calls_.begin(), calls_.end(), [&](const PendingCall& c) {
        return !(c.target && time_.FrameCount() > c.filedFrame &&
                 time_.TimeSinceStart() + TIME_TOLERANCE >= c.due);
    });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(calls_.end()));
    calls_.erase(split, calls_.end());
    // Calls due at the same time keep their filing order: due times 2.0, 1.5, 2.0 run as second,
    // first, third.
    std::stable_sort(due.begin(), due.end(),
                     [](const PendingCall& a, const PendingCall& b) { return a.due < b.due; });
    // These are already out of calls_, so a method may call Invoke or CancelInvoke without
    // upsetting the loop. The target is looked up just before its call because an earlier call may
    // have removed it.
    for (auto& call : due)
        if (Component* c = call.target.Get()) call.method->call(*c);
    std::erase_if(calls_, [](const PendingCall& c) { return !c.target; });

    auto batch = std::move(frameWaiters_);
    frameWaiters_.clear();
    for (auto& weak : batch) {
        auto s = weak.lock();
        if (!s || s->finished) continue;
        if (FrameWaitOver(*s))
            Resume(s);
        else
            frameWaiters_.push_back(s);
    }
}

void Scheduler::Stop(Component& owner, std::string_view name) {
    auto list = owner.routines_; // copy: Finish edits the owner's list
    for (auto& s : list)
        if (s->name == name) Stop(RoutineHandle{s});
}

void Scheduler::Stop(const RoutineHandle& handle) {
    auto s = handle.Lock();
    if (!s || s->finished) return;
    if (s->running) {
        s->stopRequested = true; // ends when it next yields
        return;
    }
    Finish(s);
}

void Scheduler::StopAll(Component& owner) {
    auto list = owner.routines_;
    for (auto& s : list)
        Stop(RoutineHandle{s});
}

// The method is kept by address and must outlive the pending call; it needs its argument-free
// form. Zero seconds still means the next frame.
void Scheduler::Invoke(Component& owner, const MethodInfo& method, double seconds) {
    calls_.push_back({Ref<Component>(&owner), &method, time_.TimeSinceStart() + seconds, time_.FrameCount()});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    std::erase_if(calls_, [&](const PendingCall& c) {
        return c.target.Get() == &owner && (name.empty() || c.method->name == name);
    });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const PendingCall& c) {
        return c.target.Get() == &owner && c.method->name == name;
    });
}

} // namespace vx
