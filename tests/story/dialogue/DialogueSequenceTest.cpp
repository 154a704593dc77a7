/*
 * Plays a DialogueSequence on the shipped box and checks how it walks through its lines, which
 * captions and sounds the middle button uses, and how long the sequence lives. The usual order is
 * Create, then OpenMenu by the test, five frames for the box to grow, and one Continue for each
 * line. While lines remain, the button's listener keeps the sequence alive.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/story/dialogue/DialogueSequence.h"
#include "tests/story/dialogue/DialogueFixture.h"

namespace vx::test {
namespace {

class DialogueSequenceTest : public DialogueFixture {
protected:
    // The base constructor has already made the box; it is hidden here so that a test can tell
    // whether Create shows it.
    DialogueSequenceTest() { box->Object().SetActive(false); }
    /// Waits out the lock, then taps the middle button.
    void Continue() {
        // 0.3 seconds outlasts the box's usual lock of a quarter of a second, so the tap counts.
        Wait(0.3);
        TapOn(box->middleButton);
    }
    const std::vector<Dialogue> THREE_LINES = {
        {"The generator is warming up.", Dialogue::DEFAULT},
        {"Those little machines are <b>blueprints</b>.", Dialogue::HAPPY},
        {"Get them to the exit.", Dialogue::THOUGHTFUL},
    };
};

TEST_F(DialogueSequenceTest, ThreeLinesWithEllipsis_showEachLineThenPlayTheFinalSoundAndCallOnce) {
    int finished = 0;
    // A running clock to start from, so that the zero read below must come from Create.
    GetEngine().GetTime().SetTimeScale(1);
    DialogueSequence::Create(
        *box, "Z", THREE_LINES, [&] { ++finished; }, "menuClose", true);
    EXPECT_TRUE(box->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(GetEngine().GetTime().TimeScale(), 0); // the talk pauses the game
    EXPECT_FLOAT_EQ(GetEngine().GetTime().FixedDeltaTime(), 0);
    EXPECT_TRUE(sounds->paused);
    box->OpenMenu();
    driver->Frames(5);
    for (std::size_t line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(box->dialogueText->GetText(), THREE_LINES[line].text);
        EXPECT_EQ(box->characterImage->GetSprite(), box->zFaces[THREE_LINES[line].expression]);
        EXPECT_EQ(Caption(box->middleButton), "...");
        TapOn(box->middleButton); // at once: locked, nothing happens
        EXPECT_EQ(box->dialogueText->GetText(), THREE_LINES[line].text);
        Continue();
    }
    // Three accepted taps give three clips; an early tap that got through the lock would lengthen
    // the list.
    EXPECT_EQ(sounds->menu, (std::vector<std::string>{"menuContinue", "menuContinue", "menuClose"}));
    EXPECT_EQ(finished, 1);
    Continue(); // the last line's button stays bound to the caller's call only
    EXPECT_EQ(finished, 2);
}

TEST_F(DialogueSequenceTest, WithoutEllipsis_everyButtonSaysOkAndTheLastPlaysContinue) {
    int finished = 0;
    DialogueSequence::Create(*box, "Q", {THREE_LINES[0], THREE_LINES[1]}, [&] { ++finished; });
    box->OpenMenu();
    driver->Frames(5);
    EXPECT_EQ(Caption(box->middleButton), "OK");
    Continue();
    EXPECT_EQ(Caption(box->middleButton), "OK");
    Continue();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sounds->menu, (std::vector<std::string>{"menuContinue", "menuContinue"}));
}

TEST_F(DialogueSequenceTest, OneLine_bindsTheFinalCallAtOnceAndLivesNoLongerThanItsButton) {
    int finished = 0;
    // A weak_ptr does not own the sequence, so expired() tells whether something else still does.
    std::weak_ptr<DialogueSequence> sequence = DialogueSequence::Create(
        *box, "X", {THREE_LINES[2]}, [&] { ++finished; }, "menuClose");
    EXPECT_TRUE(sequence.expired()); // nothing is left to walk through
    box->OpenMenu();
    driver->Frames(5);
    Continue();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sounds->menu, (std::vector<std::string>{"menuClose"}));

    std::weak_ptr<DialogueSequence> longer = DialogueSequence::Create(*box, "X", THREE_LINES, [] {});
    EXPECT_FALSE(longer.expired()); // held by the middle button's listener
    // Destroys the box with its button and listener at once; the box pointer dangles from here on,
    // so nothing may use it afterwards.
    GetWorld().RemoveNow(&box->Object());
    EXPECT_TRUE(longer.expired());
}

TEST_F(DialogueSequenceTest, NoLines_leaveTimeTheBoxAndTheCallbackUntouched) {
    bool called = false;
    GetEngine().GetTime().SetTimeScale(1);
    DialogueSequence::Create(
        *box, "Z", {}, [&] { called = true; }, "menuClose", true);
    // Twenty frames give a delayed effect time to show up before the checks.
    driver->Frames(20);
    EXPECT_FLOAT_EQ(GetEngine().GetTime().TimeScale(), 1);
    EXPECT_FLOAT_EQ(GetEngine().GetTime().FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(sounds->paused);
    EXPECT_FALSE(box->Object().ActiveSelf());
    EXPECT_FALSE(called);
}

// The caller's final call closes the box for good; the box goes away after it
// has shrunk.
TEST_F(DialogueSequenceTest, FinalCallClosingTheBox_destroysItAfterItHasShrunk) {
    // The Ref turns false once its object is destroyed, so it can still be asked when the box is
    // gone; the raw box pointer could not tell.
    const Ref<SceneObject> object = &box->Object();
    DialogueSequence::Create(*box, "Z!", {THREE_LINES[0]}, [this] { box->CloseMenu(true); });
    box->OpenMenu();
    driver->Frames(5);
    Continue();
    EXPECT_TRUE(object);
    driver->Frames(6);
    EXPECT_FALSE(object);
}

} // namespace
} // namespace vx::test
