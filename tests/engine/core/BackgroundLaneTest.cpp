#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <thread>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/WorkLane.h"

namespace vx::test {
namespace {

// Background work handed to the library runs one piece after another, in the
// order handed over, all on the library's one thread (not the caller's): a slow
// first piece holds back the second, and neither ever overlaps the other.
TEST(AssetLibraryInTurn, piecesRunOneAfterAnotherInTheOrderHandedOver) {
    Diagnostics log;
    AssetLibrary assets(".", log);
    std::atomic<int> running{0}, overlaps{0}, started{0};
    std::vector<std::future<std::thread::id>> done;
    std::vector<int> turns(4, -1);
    for (int i = 0; i < 4; ++i)
        done.push_back(assets.InTurn<std::thread::id>([&, i] {
            if (running.fetch_add(1) != 0) ++overlaps;
            turns[static_cast<std::size_t>(i)] = started.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 60 : 5));
            running.fetch_sub(1);
            return std::this_thread::get_id();
        }));
    std::set<std::thread::id> threads;
    for (auto& f : done)
        threads.insert(f.get());
    EXPECT_EQ(turns, (std::vector{0, 1, 2, 3}));
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(threads.size(), 1u) << "one long-lived thread";
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    // Later work goes to the same thread.
    EXPECT_EQ(assets.InTurn<std::thread::id>([] { return std::this_thread::get_id(); }).get(), *threads.begin());
}

// A lane let go while work is under way finishes that piece and drops the rest
// without running them; the one who waits for the dropped piece hears of it.
TEST(WorkLane, destroyedWithWorkQueued_finishesThePieceUnderWayOnly) {
    std::atomic<int> ran{0};
    std::promise<void> begun;
    std::future<int> first, second;
    {
        WorkLane lane;
        first = lane.Run<int>([&] {
            begun.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return ++ran;
        });
        second = lane.Run<int>([&] { return ++ran; });
        begun.get_future().wait();
    }
    EXPECT_EQ(first.get(), 1);
    EXPECT_THROW(second.get(), std::future_error);
    EXPECT_EQ(ran.load(), 1);
}

} // namespace
} // namespace vx::test
