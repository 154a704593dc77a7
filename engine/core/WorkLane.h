#pragma once
// One long-lived background thread that runs the work handed to it, one piece
// after another in the order handed over: long pieces of loading (the music)
// never all hold their working memory at once, and no thread is started per
// piece. The thread starts with the first piece. The work must touch nothing
// but what it owns (never game state). Where no thread can be started, each
// piece runs on the thread that first asks for its result.
//
// Destroying the lane finishes the piece under way and drops those not started
// (asking for a dropped piece's result throws std::future_error), so whoever
// waits for a piece keeps the lane alive (std::shared_ptr).

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace vx {

class WorkLane {
public:
    WorkLane() = default;
    ~WorkLane();
    WorkLane(const WorkLane&) = delete;
    WorkLane& operator=(const WorkLane&) = delete;

    /// Hands `work` over; its result comes through the future.
    template <class R> std::future<R> Run(std::function<R()> work) {
        if (!Started()) return std::async(std::launch::deferred, std::move(work));
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(work));
        std::future<R> result = task->get_future();
        Push([task] { (*task)(); });
        return result;
    }

private:
    /// Starts the thread on first use; false where it cannot be started.
    bool Started();
    void Push(std::function<void()> piece);
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> pieces_;
    bool stopping_ = false;
    bool failed_ = false; // no thread to be had
    std::thread thread_;
};

} // namespace vx
