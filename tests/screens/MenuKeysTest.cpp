// The keyboard on a menu scene: Escape leaves by the back button unless a
// panel is open over the scene, and Enter answers an open dialogue.

#include <gtest/gtest.h>

#include "engine/platform/Keyboard.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/services/OptionsCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "tests/screens/selection/SelectionRun.h"

namespace vx::test {
namespace {

void Key(ScreenRun& run, vx::Key key) {
    run.Driver().Keys().Press(key);
    run.Frames(1);
    run.Driver().Keys().Release(key);
    run.Frames(1);
}

bool DialogueOpen(ScreenRun& run) {
    for (DialogueBox* box : run.GetWorld().FindComponents<DialogueBox>())
        if (box->IsOpen()) return true;
    return false;
}

TEST(MenuKeys, escapeGoesBack_unlessAPanelIsOpen_whichItClosesOrLeavesToItsButtons) {
    SelectionRun s;
    s.run.AddScene("XTests", R"({ "kind": "scene", "version": 1, "objects": [] })");
    LevelSceneSource::InstallFile(s.run.GetEngine(), "XTests_Primary_Easy_3", "/nonexistent/level.json");
    ASSERT_TRUE(s.Open("XTests_Primary", {{}, {}, {"HoverTraining"}})); // Z's hover prompt asked before
    OptionsCanvas* options = s.run.GetWorld().FindComponent<OptionsCanvas>();

    ASSERT_TRUE(s.run.Press("OptionsButton"));
    s.run.Frames(40);
    ASSERT_TRUE(options->IsOpen());
    Key(s.run, Key::ESCAPE);
    s.run.Frames(40);
    EXPECT_FALSE(options->IsOpen()) << "Escape cancels the options";
    EXPECT_EQ(s.run.Scene(), "XTests_Primary");

    ASSERT_TRUE(s.run.Press("XTests_Primary_Easy_3")); // not built: a line to read
    s.run.Frames(40);
    ASSERT_TRUE(DialogueOpen(s.run));
    Key(s.run, Key::ESCAPE);
    s.run.Frames(10);
    EXPECT_TRUE(DialogueOpen(s.run)) << "Escape does not leave from under a dialogue";
    EXPECT_FALSE(s.Transition()->Transitioning());
    Key(s.run, Key::ENTER);
    s.run.Frames(40);
    EXPECT_FALSE(DialogueOpen(s.run)) << "Enter presses its OK";

    Key(s.run, Key::ESCAPE);
    EXPECT_TRUE(s.Settled("XTests")) << s.run.Scene();
}

} // namespace
} // namespace vx::test
