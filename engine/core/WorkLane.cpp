/*
 * Feeds one thread from a queue guarded by a mutex, and shuts that thread down through a flag it
 * checks before each piece.
 */
#include "engine/core/WorkLane.h"

#include <system_error>

namespace vx {

WorkLane::~WorkLane() {
    {
        // Released before the join below, since Loop needs the same mutex to see the flag.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pieces_.clear();
    }
    wake_.notify_one();
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) thread_.detach(); // the last owner let go in a piece
    else thread_.join();
}

bool WorkLane::Started() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable() || failed_) return !failed_;
    try {
        thread_ = std::thread([this] { Loop(); });
    } catch (const std::system_error&) {
        // Remembered, so later calls do not try again.
        failed_ = true;
    }
    return !failed_;
}

void WorkLane::Push(std::function<void()> piece) {
    {
        std::lock_guard lock(mutex_);
        pieces_.push_back(std::move(piece));
    }
    wake_.notify_one();
}

void WorkLane::Loop() {
    for (;;) {
        std::function<void()> piece;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !pieces_.empty(); });
            if (stopping_) return;
            piece = std::move(pieces_.front());
            pieces_.pop_front();
        }
        // Runs outside the lock, so Push does not have to wait for a long piece.
        piece();
    }
}

} // namespace vx
