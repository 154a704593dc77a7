/*
 * Loads the same small level once for each kind of controls and checks which bar is left, first by
 * searching the scene and then through the level's own accessors. Both views have to agree, since
 * a bar could be gone from the scene while the level still pointed to it, or the reverse.
 */
#include <gtest/gtest.h>

#include "game/level/controller/Level.h"
#include "game/ui/bars/BlueprintButtons.h"
#include "game/ui/bars/BlueprintToggles.h"
#include "game/ui/bars/CommandButtons.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// Every level carries the three bars; exactly the one of its kind stays, and the
// level reaches it through its interface.
TEST(BlueprintButtonsLevelKind, EachLevelKeepsTheBarOfItsKindOnly) {
    struct Case {
        const char* controls;
        bool toggles, buttons, commands;
    };
    for (const Case& c : {Case{"upgrade", true, false, false}, Case{"deploy", false, true, false},
                          Case{"command", false, false, true}}) {
        SCOPED_TRACE(c.controls);
        // Only the command level gets a number of commands. The text starts with its own comma, so
        // for the other kinds an empty string leaves the JSON valid.
        const std::string commands = std::string(c.controls) == "command" ? R"(, "securityCommands": 2)" : "";
        LevelHarness run(RealBars{}, std::string(R"({"kind": "level", "version": 1, "controls": ")") + c.controls + "\"" +
                     commands + R"(, "upgrades": {"bridge": 1}, "tiles": ["#####", "#G.E#", "#####"]})");
        ASSERT_TRUE(run.Loaded()) << (run.Problems().empty() ? "" : run.Problems()[0]);
        // The bars that do not fit the level need this step to be gone before the searches.
        run.Steps(1);
        EXPECT_EQ(run.Find<BlueprintToggles>() != nullptr, c.toggles);
        EXPECT_EQ(run.Find<BlueprintButtons>() != nullptr, c.buttons);
        EXPECT_EQ(run.Find<CommandButtons>() != nullptr, c.commands);
        // The deploy bar's pointer panel goes with it.
        EXPECT_EQ(run.GetLevel().Object().FindChild("Canvas")->FindChild("BlueprintButtons") != nullptr,
                  c.buttons);
        EXPECT_EQ(run.GetLevel().Toggles() != nullptr, c.toggles);
        EXPECT_EQ(run.GetLevel().Buttons() != nullptr, c.buttons);
        EXPECT_EQ(run.GetLevel().Commands() != nullptr, c.commands);
        // The level's discard button comes with the deploy bar, so it is empty for the other two
        // kinds.
        EXPECT_EQ(run.GetLevel().discardButton.Get() != nullptr, c.buttons);
    }
}

} // namespace
} // namespace vx::test
