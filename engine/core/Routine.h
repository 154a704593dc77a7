#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Component::Blink() {
//       while (true) { Toggle(); co_await WaitSeconds(0.5f); }
//   }
//   StartRoutine("Blink", Blink());
//
// A routine's first run happens at once, inside StartRoutine; it then resumes
// when the thing it awaits has happened:
//   NextFrame          — after Update of a later frame;
//   NextStep           — at the next simulation-step point (after every FixedUpdate
//                        and the 2D trigger contacts of a step); a routine that waits
//                        from inside a step resumes at that same step's point; none
//                        resume while no steps run (paused);
//   WaitSeconds(s)     — s seconds of scaled time (waits while paused);
//   WaitRealSeconds(s) — s seconds of real time;
//   WaitUntil(pred)    — the first later frame on which pred() holds.
// All of a component's routines stop when its object becomes inactive or is removed.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vx {

enum class WaitKind { NONE, NEXT_FRAME, NEXT_STEP, SCALED_SECONDS, REAL_SECONDS, UNTIL };

struct WaitRequest {
    WaitKind kind = WaitKind::NONE;
    double seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NEXT_FRAME, 0, {}}};
}
inline detail::WaitAwaiter NextStep() {
    return {{WaitKind::NEXT_STEP, 0, {}}};
}
inline detail::WaitAwaiter WaitSeconds(double s) {
    return {{WaitKind::SCALED_SECONDS, s, {}}};
}
inline detail::WaitAwaiter WaitRealSeconds(double s) {
    return {{WaitKind::REAL_SECONDS, s, {}}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {{WaitKind::UNTIL, 0, std::move(pred)}};
}

class Component;
class RoutineState;

/// Identifies a started routine; reads as finished once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

/// The scheduler's record of one running routine (engine-internal).
class RoutineState {
public:
    Routine::Handle handle;
    Component* owner = nullptr;
    std::string name;
    bool running = false;       // inside resume() right now
    bool stopRequested = false; // stopped while running: destroy when it yields
    bool finished = false;
    // Filing data for the wait in progress.
    std::uint64_t filedFrame = 0;
    double due = 0;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

inline bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && !s->finished;
}

} // namespace vx
