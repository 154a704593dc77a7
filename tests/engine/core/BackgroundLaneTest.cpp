#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Diagnostics.h"

namespace vx::test {
namespace {

// Background work handed to the library runs one piece after another, in the
// order handed over, each on its own thread: a slow first piece holds back the
// second, and neither ever overlaps the other.
TEST(AssetLibraryInTurn, piecesRunOneAfterAnotherInTheOrderHandedOver) {
    Diagnostics log;
    AssetLibrary assets(".", log);
    std::atomic<int> running{0}, overlaps{0}, started{0};
    std::vector<std::future<int>> done;
    for (int i = 0; i < 4; ++i)
        done.push_back(assets.InTurn<int>([&, i] {
            if (running.fetch_add(1) != 0) ++overlaps;
            const int turn = started.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 60 : 5));
            running.fetch_sub(1);
            return turn;
        }));
    std::vector<int> turns;
    for (auto& f : done)
        turns.push_back(f.get());
    EXPECT_EQ(turns, (std::vector{0, 1, 2, 3}));
    EXPECT_EQ(overlaps.load(), 0);
}

} // namespace
} // namespace vx::test
