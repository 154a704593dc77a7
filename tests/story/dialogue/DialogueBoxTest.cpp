/*
 * Checks the dialogue box made from the shipped template: its face lists, the portrait chosen for
 * a speaker, and its buttons with their captions, sounds and lock. The tests set the box up with a
 * line or with buttons and read the result from its own fields. Where the lock matters, the box is
 * opened and frames are run before real touches are sent; the other tests need no frames.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Image.h"
#include "tests/story/dialogue/DialogueFixture.h"

namespace vx::test {

namespace {

class DialogueBoxTest : public DialogueFixture {
protected:
    Image& Portrait() { return *box->characterImage; }
};

TEST_F(DialogueBoxTest, Template_startsWithEveryFaceAndNoButtonShown) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->zFaces.size(), 6u);
    EXPECT_EQ(box->xFaces.size(), 6u);
    EXPECT_EQ(box->qFaces.size(), 6u);
    EXPECT_EQ(box->zSparkedFaces.size(), 3u);
    EXPECT_GE(box->sFaces.size(), 2u);
    // Raw pointers compare by identity, so a sprite used in two slots counts once. The four lists
    // hold 6 + 6 + 6 + 3 = 21 slots, and 21 distinct sprites mean that no face is shared.
    std::set<const Sprite*> distinct;
    for (const DialogueBox::Faces* faces : {&box->zFaces, &box->xFaces, &box->qFaces, &box->zSparkedFaces})
        for (const auto& f : *faces) {
            ASSERT_NE(f, nullptr);
            distinct.insert(f.get());
        }
    EXPECT_EQ(distinct.size(), 21u);
    for (const Ref<Button>* b : {&box->leftButton, &box->middleButton, &box->rightButton})
        EXPECT_FALSE((*b)->Object().ActiveSelf());
}

TEST_F(DialogueBoxTest, SetupText_showsTheSpeakersFaceForTheExpression) {
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* character;
        int expression;
        const DialogueBox::Faces* faces; // none: no portrait
        int index;
    };
    // The expression is not the same slot for each speaker: SURPRISED is slot 5 of Q's six faces
    // but slot 2 of the three for "Z!". The cases share one box, so the empty name, coming right
    // after a shown face, also proves that a portrait is hidden again.
    const Case cases[] = {
        {"Z", Dialogue::THOUGHTFUL, &box->zFaces, 4},
        {"X", Dialogue::HAPPY, &box->xFaces, 1},
        {"Q", Dialogue::SURPRISED, &box->qFaces, 5},
        {"Z!", Dialogue::SURPRISED, &box->zSparkedFaces, 2},
        {"Z!", Dialogue::HAPPY, &box->zSparkedFaces, 1},
        {"", Dialogue::DEFAULT, nullptr, 0},
        {"z", Dialogue::DEFAULT, nullptr, 0},
        {"Z", 9, nullptr, 0}, // no such face: hidden, text shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.character << "\" " << c.expression);
        box->SetupText(c.character, Dialogue{"A line.", c.expression});
        EXPECT_EQ(box->dialogueText->GetText(), "A line.");
        EXPECT_EQ(Portrait().Object().ActiveSelf(), c.faces != nullptr);
        if (c.faces) {
            EXPECT_EQ(Portrait().GetSprite(), (*c.faces)[c.index]);
        }
        EXPECT_EQ(Portrait().GetColor(), (Color{1, 1, 1, 1}));
    }
}

TEST_F(DialogueBoxTest, SparkLines_showRandomTintedFacesAndTheNextSpeakerIsWhiteAgain) {
    ASSERT_NE(box, nullptr);
    std::set<const Sprite*> seen;
    // The face is picked at random, so the set collects what 40 lines have shown and must end up
    // with the whole list. A much longer sFaces would need more rounds.
    for (int i = 0; i < 40; ++i) {
        box->SetupText("S", Dialogue{"Bzzt.", Dialogue::DEFAULT});
        EXPECT_TRUE(Portrait().Object().ActiveSelf());
        EXPECT_EQ(Portrait().GetColor(), box->sFaceColor);
        seen.insert(Portrait().GetSprite().get());
    }
    EXPECT_EQ(seen.size(), box->sFaces.size());
    box->SetupText("Q", Dialogue{"Fascinating.", Dialogue::DEFAULT});
    EXPECT_EQ(Portrait().GetColor(), (Color{1, 1, 1, 1}));
}

// A choice on screen: the buttons are locked for the first moment after the
// box has opened, then each plays its sound before its call.
TEST_F(DialogueBoxTest, Choice_lockedUntilAfterOpeningThenEachButtonPlaysItsSoundFirst) {
    ASSERT_NE(box, nullptr);
    std::vector<std::string> log;
    box->SetupText("X", Dialogue{"Start over?", Dialogue::DEFAULT});
    // Each callback notes the last clip recorded at that moment, so the log proves the order: "yes
    // after menuSelect" appears if the sound was asked for before the call.
    box->SetupButtons(
        "Yes", [&] { log.push_back("yes after " + sounds->menu.back()); }, "No",
        [&] { log.push_back("no after " + sounds->menu.back()); });
    box->SetFirstDelay(0.5f);
    box->OpenMenu();
    driver->Frames(5); // grown; the lock starts now
    ASSERT_TRUE(box->buttonLayout->ActiveInHierarchy());
    EXPECT_FALSE(box->middleButton->Object().ActiveSelf());
    EXPECT_EQ(Caption(box->leftButton), "Yes");
    EXPECT_EQ(Caption(box->rightButton), "No");
    Wait(0.4);
    TapOn(box->leftButton); // still within the half second
    EXPECT_TRUE(log.empty());
    Wait(0.1);
    // The waits of 0.4 and 0.1 add up to the half second, and the two frames of the rejected tap
    // come on top, so this tap falls just past the lock.
    TapOn(box->leftButton);
    TapOn(box->rightButton); // the lock is back to a quarter of a second, and not restarted
    EXPECT_EQ(log, (std::vector<std::string>{"yes after menuSelect", "no after menuCancel"}));
    EXPECT_FLOAT_EQ(box->delayAdvanceSeconds, 0.25f);
}

TEST_F(DialogueBoxTest, MiddleButton_playsItsOwnSoundOrContinueAndForgetsItOnTheNextSetup) {
    ASSERT_NE(box, nullptr);
    int calls = 0;
    box->SetupButton(
        "OK", [&] { ++calls; }, "menuClose");
    box->middleButton->Press();
    box->SetupButton("OK", [&] { ++calls; });
    box->middleButton->Press();
    EXPECT_EQ(sounds->menu, (std::vector<std::string>{"menuClose", "menuContinue"}));
    EXPECT_EQ(calls, 2); // the first call was unbound by the second setup
    EXPECT_FALSE(box->leftButton->Object().ActiveSelf());
    EXPECT_FALSE(box->rightButton->Object().ActiveSelf());
}

} // namespace
} // namespace vx::test
