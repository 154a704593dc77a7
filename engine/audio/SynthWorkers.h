#pragma once
// Runs independent pieces of synthesis (the distinct notes of a piece, the
// layers of a long sound) on a few short-lived worker threads and waits for
// all of them. Each piece writes only its own buffer, so the result does not
// depend on how the pieces are shared out; nothing outside those buffers is
// touched, and no game state is ever reached from a worker.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace vx {

class SynthWorkers {
public:
    static constexpr unsigned MAX_THREADS = 8;

    /// Calls work(i) for every i below count; returns when all calls are done.
    static void For(std::size_t count, const std::function<void(std::size_t)>& work) {
        unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
        auto threads = static_cast<unsigned>(std::min<std::size_t>({count, hardware, MAX_THREADS}));
        if (threads <= 1) {
            for (std::size_t i = 0; i < count; ++i)
                work(i);
            return;
        }
        std::atomic<std::size_t> next{0};
        auto run = [&] {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        };
        std::vector<std::thread> pool;
        try {
            for (unsigned t = 1; t < threads; ++t)
                pool.emplace_back(run);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started and this one share the work.
        }
        run();
        for (std::thread& t : pool)
            t.join();
    }
};

} // namespace vx
