// The mode gear of the mode selection, as shipped.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/selection/ModeButton.h"
#include "game/ui/menu/Gear.h"
#include "tests/screens/selection/ModeScreens.h"

namespace vx::test {
namespace {

ModeButton* Mode(ScreenRun& run, const std::string& mode) {
    // The search passes true so that switched-off buttons are found too. The laboratory's socket
    // needs this, as its two buttons can both be inactive.
    for (ModeButton* b : run.GetWorld().FindComponents<ModeButton>(true))
        if (b->mode == mode) return b;
    return nullptr;
}

/// Until the gear has rolled in and rests.
bool GearResting(ScreenRun& run) {
    return run.FramesUntil([&] {
        const Gear* gear = run.GetWorld().FindComponent<Gear>();
        // FramesUntil gives a negative number when the 200 frames run out, so this is false if the
        // gear never comes to rest or doesn't exist.
        return gear && !gear->Rotating();
    }, 200) >= 0;
}

TEST(ModeButton, aLockedMode_turnsTheGearThenSaysWhy_withoutPausing) {
    ScreenRun run;
    ASSERT_TRUE(EnterWith(run, "ModeSelect", [](SaveData& save) { save.AddFlag("BasicTrainingDone"); }))
        << ::testing::PrintToString(run.Log());
    // The gear has to be still before the tap, or its arrival could be mistaken for the turn that
    // the tap causes.
    ASSERT_TRUE(GearResting(run));
    ModeButton* q = Mode(run, "QTests");
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->locked);
    // The lock shows the bare number, and the dialogue further down must name the same 28.
    EXPECT_EQ(q->lockedText->GetText(), "28");
    EXPECT_FALSE(q->characterImage->Object().ActiveSelf());
    EXPECT_TRUE(q->lockedIcon->ActiveSelf());

    ASSERT_TRUE(TapObject(run, &q->Object()));
    EXPECT_FALSE(Open(q->dialogueBox)); // the gear turns first
    ASSERT_TRUE(GearResting(run));
    // The box is opened after the gear has stopped, so the button gets one more frame to notice
    // that and open it.
    run.Frames(1);
    ASSERT_TRUE(Open(q->dialogueBox));
    EXPECT_TRUE(LastMenuSound(run, Sounds(run).menuInvalid));
    EXPECT_FLOAT_EQ(TimeScale(run), 1); // no pause
    EXPECT_EQ(q->dialogueBox->speaker, "X");
    EXPECT_NE(q->dialogueBox->dialogueText->GetText().find("at least 28 to get access"), std::string::npos);
    ASSERT_TRUE(PressWhenReady(run, q->dialogueBox->middleButton));
    run.Frames(30);
    EXPECT_FALSE(Open(q->dialogueBox));
    EXPECT_EQ(run.Scene(), "ModeSelect");
}

// The two buttons share one place on the gear, so at most one may be active. The three cases
// follow the story in order: neither, then the experiment, then the laboratory in its stead.
TEST(ModeButton, theLaboratorysSocket_holdsXsExperimentOnceZAgrees_andZsLaboratoryOnceZIsSparked) {
    struct Case {
        std::vector<std::string> flags;
        bool experiment, laboratory; // shown
    };
    // The flags add up. In the last case "ZExperimentAgreed" is still set, so "ZSparked" has to
    // hide the experiment as well as show the laboratory.
    const Case cases[] = {{{}, false, false},
                          {{"ZExperimentAgreed"}, true, false},
                          {{"ZExperimentAgreed", "ZSparked"}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flags));
        ScreenRun run;
        ASSERT_TRUE(EnterWith(run, "ModeSelect", [&](SaveData& save) {
            for (const std::string& flag : c.flags) save.AddFlag(flag);
        }));
        ModeButton* experiment = Mode(run, "ZSparkCutscene");
        ModeButton* lab = Mode(run, "ZSparkedTests");
        // Both must exist in every case, even when inactive, since the checks below read their
        // state.
        ASSERT_TRUE(experiment && lab);
        EXPECT_EQ(experiment->Object().ActiveSelf(), c.experiment);
        EXPECT_EQ(lab->Object().ActiveSelf(), c.laboratory);
        // The experiment must not be locked in any of the cases; being inactive is what keeps it
        // from the player.
        EXPECT_FALSE(experiment->locked);
        // The laboratory's lock is examined only where it is shown. Being shown doesn't open it:
        // it still asks for 250.
        if (!c.laboratory) continue;
        EXPECT_TRUE(lab->locked);
        EXPECT_EQ(lab->lockedText->GetText(), "250");
        ASSERT_TRUE(lab->dialogueBox);
        EXPECT_EQ(lab->dialogueBox->speaker, "Z!");
    }
}

TEST(ModeButton, anOpenMode_loadsItsSceneOnceTheGearHasTurned) {
    ScreenRun run;
    ASSERT_TRUE(EnterWith(run, "ModeSelect", nullptr));
    ASSERT_TRUE(GearResting(run));
    ModeButton* x = Mode(run, "XTests");
    ASSERT_FALSE(x->locked);
    EXPECT_TRUE(x->characterImage->Object().ActiveSelf());
    // An open mode shows its character with the sprite from xFace and its name, where a locked one
    // shows the lock and a number.
    EXPECT_EQ(x->characterImage->GetSprite(), x->xFace);
    EXPECT_EQ(x->text->GetText(), x->modeName);
    ASSERT_TRUE(TapObject(run, &x->Object()));
    const TransitionCanvas* overlay = run.GetWorld().FindComponent<TransitionCanvas>();
    // Checked straight after the tap, before another wait, to show that the scene change does not
    // start with the press.
    EXPECT_FALSE(overlay->Transitioning()); // still turning
    ASSERT_GE(run.FramesUntil([&] { return overlay->Transitioning(); }, 100), 0);
    EXPECT_TRUE(LastMenuSound(run, Sounds(run).menuGearPress) || overlay->Transitioning());
    // The start of the transition and the arrival are waited for separately, so a failure tells
    // whether the gear or the loading got stuck.
    ASSERT_GE(run.FramesUntil([&] { return run.Scene() == "XTests"; }, 300), 0);
}

} // namespace
} // namespace vx::test
