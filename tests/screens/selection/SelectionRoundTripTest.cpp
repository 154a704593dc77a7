// The way through a selection scene in the whole game: a press on a test's
// key plays it with this scene to come back to, and a win's exit button comes
// back here, where the key now shows the test as passed.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Image.h"
#include "game/screens/selection/TestButton.h"
#include "game/ui/win/WinCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "tests/support/GameRun.h"

namespace vx::test {
namespace {

TestButton* Key(GameRun& game, const std::string& test) {
    for (TestButton* b : game.GetWorld().FindComponents<TestButton>())
        if (b->Object().name == test) return b;
    return nullptr;
}

TEST(SelectionRoundTrip, aTestPlayedFromItsZoneAndWon_returnsToTheZone_markedPassed) {
    GameRun game;
    // The test's level stands in for a small one that wins by itself: the run is about the way there and back.
    const auto level = game.DataDir().parent_path() / (game.DataDir().filename().string() + "-walks-in.json");
    std::ofstream(level) << R"({ "kind": "level", "version": 1, "controls": "upgrade", "maxBlueprints": 1,
        "firstBlueprintDelay": 1.0, "tiles": [ "##########", "#........#", "#.G....E.#", "##########" ] })";
    LevelSceneSource::InstallFile(game.GetEngine(), "XTests_Primary_Easy_2", level);
    ASSERT_TRUE(LevelSceneSource::StartScene(game.GetEngine(), "XTests_Primary"));
    game.Find<SaveData>()->AddFlag("BasicTrainingDone");

    ASSERT_TRUE(game.Tap(&Key(game, "XTests_Primary_Easy_2")->Object()));
    ASSERT_TRUE(game.SettleAfter("XTests_Primary"));
    EXPECT_EQ(game.Scene(), "XTests_Primary_Easy_2");
    ASSERT_NE(game.CurrentTest(), nullptr);
    EXPECT_EQ(game.CurrentTest()->Name(), "XTests_Primary_Easy_2");

    WinCanvas* win = game.Find<WinCanvas>();
    ASSERT_TRUE(win && game.RunUntil([&] { return win->dialogueBox || win->ButtonsShown(); }, 30));
    while (!win->ButtonsShown() && !::testing::Test::HasFailure()) { // the win lines, read through
        DialogueBox* box = win->dialogueBox.Get();
        ASSERT_TRUE(box && game.Tap(&box->middleButton->Object()));
        game.RunUntil([&] { return win->ButtonsShown() || box->middleButton->IsInteractable(); });
    }
    ASSERT_TRUE(game.RunUntil([&] { return !win->dialogueBox || !win->dialogueBox->Object().ActiveSelf(); }));
    ASSERT_TRUE(win->exitButton);
    ASSERT_TRUE(game.Tap(win->exitButton.Get()));
    ASSERT_TRUE(game.RunUntil([&] { return game.Scene() == "XTests_Primary" && Key(game, "XTests_Primary_Easy_2"); }));
    EXPECT_TRUE(game.Find<SaveData>()->CheckTestComplete(*game.CurrentTest()));
    game.RunUntil([] { return false; }, 0.1); // the keys show the save from their first frame
    EXPECT_TRUE(Key(game, "XTests_Primary_Easy_2")->completeIcon->Object().ActiveInHierarchy());
    std::filesystem::remove(level);
}

} // namespace
} // namespace vx::test
