/*
 * Checks how scene names are suggested and listed. Closest is run on a fixed list of names to pin
 * down its ranking, while All reads the real content and must give the names in sorted order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Diagnostics.h"
#include "game/level/file/SceneNames.h"

namespace vx::test {
namespace {

TEST(SceneNames, closest_fewestLettersToChangeFirst_caseAside) {
    const std::vector<std::string> names = {"Boot", "Training__Basic_1", "Training__Basic_2", "Training__Water_1",
                                            "XTests_Primary_Easy_1"};
    struct Case {
        const char* wanted;
        // May be shorter than the result: names after these are ranked too far off to be worth
        // fixing their order.
        std::vector<std::string> first; // the closest, in order
    };
    const Case cases[] = {
        {"training__basic_1", {"Training__Basic_1", "Training__Basic_2"}}, // case only
        {"Training_Basic_2", {"Training__Basic_2", "Training__Basic_1"}},  // one underscore short
        {"XTests_Primary_Easy1", {"XTests_Primary_Easy_1"}},
        {"boot", {"Boot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        const auto closest = SceneNames::Closest(names, c.wanted, 3);
        ASSERT_EQ(closest.size(), 3u);
        // Compares just the leading names; the size check above keeps this from reading past the
        // end of `closest`.
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), closest.begin())) << testing::PrintToString(closest);
    }
    // Asking for more names than exist gives the whole list, here 5 for a limit of 10, even when
    // nothing resembles the wanted text.
    EXPECT_EQ(SceneNames::Closest(names, "x", 10).size(), names.size());
}

TEST(SceneNames, all_holdsTheSceneAndLevelFilesOfTheContent) {
    Diagnostics log;
    AssetLibrary assets(FindContentRoot(nullptr), log);
    const auto all = SceneNames::All(assets);
    for (const char* name : {"Boot", "Training__Basic_1", "Training__Basic_5"})
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
    EXPECT_EQ(std::find(all.begin(), all.end(), "LevelScene"), all.end()) << "the template is no scene of its own";
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

} // namespace
} // namespace vx::test
