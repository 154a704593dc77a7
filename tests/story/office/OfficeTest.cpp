/*
 * Plays the office scene through real touches and keys: asking questions, reading answers, trust
 * and its gauge, flags that show or hide figures, and the layout on screen. A test typically
 * writes progress into the save, calls Visit to load the scene, and talks to a figure through Tap
 * or Ask, with "Left" for yes and "Right" for no. Results are read from the save, from TempData
 * and from the figures' own boxes and gauges. Flags decide who is present at load, so they are set
 * before the Visit that should show them, and figures are looked up again after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HighPassFilter.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "game/services/SoundManager.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/office/QuestionMenu.h"
#include "game/story/office/TrustCornerDisplay.h"
#include "game/story/panels/AlertIcon.h"
#include "tests/story/office/OfficeFixture.h"

namespace vx::test {
namespace {

class OfficeTest : public OfficeFixture {
protected:
    SoundManager& Sounds() { return *run.GetWorld().FindComponent<SoundManager>(); }
    // The office runs the real SoundManager, so this compares the clip its menu player holds now,
    // not a history of clips.
    bool MenuSoundIs(const AudioClipRef& clip) { return Sounds().menuSoundPlayer->Clip() == clip; }
    const AnswerSave* Record(int question, const std::string& character) {
        return Save().GetAnswer(Q(question), character);
    }
    // The canvas group is reached through X, but it governs clicks on the other figures too: a
    // talk turns it off and the end of the talk turns it on.
    bool OfficeTakesClicks() {
        const CanvasGroup* group = Figure("X")->officeCanvas.Get();
        return group && group->Interactable();
    }
};

TEST_F(OfficeTest, ARewardingAnswer_isRecordedOnce_theGaugeRises_thenSavingAndTheContinueLine) {
    Visit();
    OfficeCharacter& x = *Figure("X");
    EXPECT_TRUE(x.AlertShown()) << "nothing asked yet";
    ASSERT_TRUE(Tap("X"));
    EXPECT_FALSE(OfficeTakesClicks()) << "no other figure while talking";
    run.Frames(20);
    Vec2 z[4];
    Figure("Z")->GetComponent<RectTransform>()->ScreenCorners(z);
    // Corner 0 is the lower left and corner 2 the upper right, so 0.85 is measured up from the
    // bottom edge: with y from 100 to 500 the tap lands at 440.
    run.TapAt({(z[0].x + z[2].x) / 2, z[0].y + (z[2].y - z[0].y) * 0.85f}); // Z's head, above the box
    EXPECT_FALSE(Figure("Z")->dialogueBox) << "Z takes no click while X talks";
    EXPECT_EQ(x.dialogueBox->dialogueText->GetText(), x.introMessage.text);
    ASSERT_TRUE(Tap("Left") && Tap("CategoryVornex") && Tap("Question1"));
    EXPECT_TRUE(MenuSoundIs(Sounds().menuContinue));
    ASSERT_NE(Record(1, "X"), nullptr);
    EXPECT_TRUE(Record(1, "X")->trustMet);
    const float earned = Temp().Trust("X");
    EXPECT_GT(earned, 0);
    TrustDisplay& gauge = *Gauge("X");
    // The target jumps at once, while the shown value climbs towards it over frames and ends
    // exactly on it, which the wait below relies on.
    EXPECT_EQ(gauge.targetTrust, earned);
    EXPECT_LT(gauge.trust, earned) << "the rise takes frames";
    ASSERT_GE(run.FramesUntil([&] { return gauge.trust == earned; }, 200), 0);
    EXPECT_NE(gauge.trustText->GetText().find("<color=#003300>"), std::string::npos)
        << "the risen number is green";
    EXPECT_TRUE(gauge.trustOldPointer->Object().ActiveSelf()) << "the old value stays marked";

    // One tap per line: the tap on the last line brings up the continue message, whose choice of
    // yes and no has no middle button, and that ends ReadAnswer.
    EXPECT_EQ(ReadAnswer(x), static_cast<int>(Q(1).GetAnswer("X")->size()));
    EXPECT_EQ(AnswerText(x), x.continueMessage.text);
    EXPECT_TRUE(Overlay().loadingIcon->ActiveSelf());
    EXPECT_EQ(Overlay().loadingText->GetText(), "Saving");
    EXPECT_FALSE(gauge.trustOldPointer->Object().ActiveSelf());

    // The same question again: its answer, and nothing more.
    run.Seconds(1);
    // The "Saving" icon of the first answer has to be gone by the end of this second round, or the
    // check for its absence could not show that nothing was recorded.
    const std::size_t records = Save().answers.size();
    ASSERT_TRUE(Tap("Left") && Tap("CategoryVornex") && Tap("Question1"));
    run.Frames(3);
    EXPECT_EQ(Save().answers.size(), records);
    EXPECT_EQ(Temp().Trust("X"), earned);
    EXPECT_FALSE(gauge.trustOldPointer->Object().ActiveSelf()) << "no rise";
    ReadAnswer(x);
    EXPECT_EQ(AnswerText(x), x.continueMessage.text);
    EXPECT_FALSE(Overlay().loadingIcon->ActiveSelf()) << "nothing new was recorded";

    ASSERT_TRUE(Tap("Right"));
    EXPECT_TRUE(OfficeTakesClicks());
    EXPECT_FALSE(gauge.Object().ActiveSelf());
}

TEST_F(OfficeTest, OnAKeyboard_enterReadsTheAnswerLineByLine_escapeLeavesOnlyOnceTheTalkIsOver) {
    Visit();
    OfficeCharacter& x = *Figure("X");
    // One frame down and one frame up make a full key stroke, so the next call is seen as a new
    // press.
    const auto key = [&](vx::Key k) {
        run.Driver().Keys().Press(k);
        run.Frames(1);
        run.Driver().Keys().Release(k);
        run.Frames(1);
    };
    // The answer box may not exist yet, and its button is locked for a moment after a new line;
    // Enter is sent once both have passed.
    const auto lineReady = [&] {
        const DialogueBox* box = x.answerBox.Get();
        return box && box->middleButton->Object().ActiveInHierarchy() && box->middleButton->IsInteractable();
    };
    ASSERT_TRUE(Ask("X", "CategoryVornex", 1));
    const std::vector<Dialogue>& answer = *Q(1).GetAnswer("X");
    ASSERT_GE(answer.size(), 2u);
    for (std::size_t line = 0; line < answer.size(); ++line) {
        ASSERT_GE(run.FramesUntil(lineReady, 200), 0) << line;
        EXPECT_EQ(AnswerText(x), answer[line].text);
        key(Key::ESCAPE);
        EXPECT_EQ(run.Scene(), "Office") << "no leaving in the middle of an answer";
        key(Key::ENTER);
    }
    ASSERT_GE(run.FramesUntil([&] { return AnswerText(x) == x.continueMessage.text; }, 200), 0);
    run.Seconds(1);
    key(Key::ENTER); // the right of "Yes" and "No": done talking
    ASSERT_GE(run.FramesUntil([&] { return OfficeTakesClicks(); }, 200), 0);
    key(Key::ESCAPE);
    EXPECT_GE(run.FramesUntil([&] { return run.Scene() == "ModeSelect"; }, 600), 0) << run.Scene();
}

TEST_F(OfficeTest,
       ShortOfTrust_theFailedLinesPlay_theGaugeFlashesTheNeed_andTheEntryTurnsRedUntilTheTrustIsThere) {
    Visit();
    OfficeCharacter& x = *Figure("X");
    // The numbers below rest on this need: 40 percent appears in the label and turns the pointer
    // to 40 * -1.8 = -72 degrees.
    ASSERT_EQ(Q(7).TrustReq("X"), 40);
    ASSERT_TRUE(Ask("X", "CategoryPersonal", 7));
    EXPECT_TRUE(MenuSoundIs(Sounds().menuInvalid));
    ASSERT_NE(Record(7, "X"), nullptr);
    EXPECT_FALSE(Record(7, "X")->trustMet);
    EXPECT_EQ(AnswerText(x), x.failedTrustMessage[0].text);
    TrustDisplay& gauge = *Gauge("X");
    ASSERT_TRUE(gauge.trustReqPointer->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(gauge.trustReqPointer->GetComponent<RectTransform>()->LocalRotation(), -72);
    // The label flashes the need and the trust by turns, flashSeconds each, in real time.
    std::vector<std::string> labels;
    // Covers four flash periods at 0.02 seconds a frame; with flashSeconds at 0.5 that would be
    // 100 frames. Changes alone are stored, so a label that stands for many frames makes one
    // entry.
    for (int i = 0; i < static_cast<int>(gauge.flashSeconds * 4 / 0.02); ++i) {
        const std::string now = gauge.trustText->GetText();
        if (labels.empty() || labels.back() != now) labels.push_back(now);
        run.Frames(1);
    }
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "(Need 40%)");
    EXPECT_EQ(labels[1], "X's Trust: 0%");
    EXPECT_EQ(labels[2], "(Need 40%)");

    ReadAnswer(x);
    EXPECT_EQ(AnswerText(x), x.continueMessage.text);
    EXPECT_FALSE(gauge.trustReqPointer->Object().ActiveSelf());
    EXPECT_EQ(gauge.trustText->GetText(), "X's Trust: 0%");

    ASSERT_TRUE(Tap("Left") && Tap("CategoryPersonal"));
    QuestionMenu& menu = *x.questionMenu;
    QuestionButton* entry = nullptr;
    for (const Ref<QuestionButton>& e : menu.questionButtons)
        if (e && e->question == &Q(7)) entry = e.Get();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->CaptionColour(), QuestionButton::SHORT_OF_TRUST_COLOUR);
    EXPECT_FALSE(entry->AlertShown());

    // 40 here is a number of tests, not a percentage; CompleteTestsOf ends with fewer if X's tests
    // run out.
    CompleteTestsOf("X", 40); // more than enough for 40 %
    ASSERT_GE(Temp().Trust("X"), 40);
    // The menu is still open, and this call makes it and the figure take in the new trust. The
    // alert returns although question 7 already has a record, one with trustMet false.
    x.UpdateAlert();
    EXPECT_EQ(entry->CaptionColour(), QuestionButton::NEW_TRUST_COLOUR);
    EXPECT_TRUE(entry->AlertShown());
    EXPECT_TRUE(x.AlertShown());
}

TEST_F(OfficeTest,
       AFlagThatHidesTheFigure_endsTheExchangeAfterTheAnswer_andARevealedFigureWaitsForTheNextVisit) {
    Save().AddFlag("XExperimentAsked");
    Visit();
    // The trust is written straight into TempData after the visit; it lasts until the next
    // recompute, which is long enough to ask question 24.
    SetTrust("Z", 100);
    ASSERT_TRUE(Shown("Z"));
    ASSERT_FALSE(Shown("ZSparked"));
    ASSERT_TRUE(Ask("Z", "CategorySpecial", 24));
    EXPECT_EQ(FlagCount("ZExperimentAgreed"), 1);
    EXPECT_TRUE(Shown("Z")) << "hidden once the answer has been heard";
    // Added in the middle of the exchange, so that the check after the answer can show that
    // ZSparked does not appear before a new load.
    Save().AddFlag("ZSparked"); // as the experiment would
    ReadAnswer(*Figure("Z"));
    EXPECT_FALSE(Shown("Z"));
    EXPECT_FALSE(Figure("Z")->bodyParts[0]->Object().ActiveSelf()) << "the desk goes with the figure";
    // Either is enough: the box may be closed, or still open with no middle button left to tap.
    EXPECT_FALSE(Figure("Z")->answerBox->IsOpen() &&
                 Figure("Z")->answerBox->middleButton->Object().ActiveSelf());
    EXPECT_TRUE(OfficeTakesClicks()) << "the exchange is over";
    EXPECT_FALSE(Shown("ZSparked")) << "a figure a flag reveals waits for the next visit";

    Visit();
    EXPECT_FALSE(Shown("Z"));
    EXPECT_TRUE(Shown("ZSparked"));
    EXPECT_EQ(FlagCount("ZExperimentAgreed"), 1);
}

TEST_F(OfficeTest, AnAnswersFlag_isSetOnce_andTheMenuIsBuiltAgainWithTheQuestionItOpens) {
    ReachSecurity(32); // X's name can be asked
    Visit();
    OfficeCharacter& x = *Figure("X");
    ASSERT_TRUE(Ask("X", "CategoryPersonal", 9));
    EXPECT_EQ(FlagCount("XNameAsked"), 1);
    // The menu's Ref is empty now, so the next "Left" has to build a new menu from the questions
    // open by then.
    EXPECT_FALSE(x.questionMenu) << "dropped: the flag may open questions";
    ReadAnswer(x);
    ASSERT_TRUE(Tap("Left") && Tap("CategoryPersonal"));
    EXPECT_NE(run.Control("Question11"), nullptr) << "X's former name, opened by the flag";
    ASSERT_TRUE(Tap("Question9"));
    ReadAnswer(x);
    EXPECT_EQ(FlagCount("XNameAsked"), 1);
    EXPECT_TRUE(x.questionMenu) << "nothing new: the menu stays";
}

TEST_F(OfficeTest, WhoIsThere_followsTheFlagsAtLoad_lockedQIsASilhouette) {
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::string> shown, hidden;
        bool qSilhouette;
    };
    // ZExperimentAgreed alone removes Z without bringing ZSparked, so neither is there until the
    // second flag is set as well. Q stays a silhouette in the cases without QTests1stEnter.
    const Case cases[] = {
        {{}, {"Z", "X", "Q"}, {"ZSparked", "S"}, true},
        {{"QTests1stEnter"}, {"Z", "X", "Q"}, {"ZSparked", "S"}, false},
        {{"QTests1stEnter", "SUnlocked"}, {"Z", "X", "Q", "S"}, {"ZSparked"}, false},
        {{"ZExperimentAgreed"}, {"X", "Q"}, {"Z", "ZSparked"}, true},
        {{"ZExperimentAgreed", "ZSparked"}, {"ZSparked", "X"}, {"Z"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flags));
        Save().ResetSave();
        for (const std::string& f : c.flags)
            Save().AddFlag(f);
        Visit();
        for (const std::string& name : c.shown)
            EXPECT_TRUE(Shown(name)) << name;
        for (const std::string& name : c.hidden)
            EXPECT_FALSE(Shown(name)) << name;
        OfficeCharacter& q = *Figure("Q");
        EXPECT_EQ(q.Locked(), c.qSilhouette);
        EXPECT_EQ(q.button->Interactable(), !c.qSilhouette);
        // The comparison works both ways: the locked colour must be there for a locked Q and
        // absent for an open one.
        EXPECT_EQ(q.button->GetComponent<Image>()->GetColor() == OfficeCharacter::LOCKED_COLOUR,
                  c.qSilhouette);
        EXPECT_EQ(q.bodyParts[0]->GetComponent<Image>()->GetColor() == OfficeCharacter::LOCKED_COLOUR,
                  c.qSilhouette);
        if (c.qSilhouette) {
            EXPECT_FALSE(q.AlertShown() || q.text->Object().ActiveSelf());
        }
    }
}

TEST_F(OfficeTest, WhileTalking_theHighPassFilterFollowsTheFigure_andTheGaugeItsFlag) {
    struct Case {
        const char* figure;
        std::vector<std::string> flags;
        bool filter, gauge;
    };
    // S turns the filter on with or without SQuestionsReady, while its gauge appears only in the
    // case with that flag; X has a gauge and no filter.
    const Case cases[] = {
        {"X", {}, false, true},
        {"S", {"SUnlocked"}, true, false},
        {"S", {"SUnlocked", "SQuestionsReady"}, true, true},
        {"ZSparked", {"ZExperimentAgreed", "ZSparked"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        Save().ResetSave();
        for (const std::string& f : c.flags)
            Save().AddFlag(f);
        Visit();
        // Fetched after each Visit, since the camera belongs to the scene just loaded.
        const HighPassFilter* filter = Camera::Main(run.GetWorld())->Object().GetComponent<HighPassFilter>();
        ASSERT_NE(filter, nullptr);
        EXPECT_FALSE(filter->Enabled());
        ASSERT_TRUE(Tap(c.figure));
        EXPECT_EQ(filter->Enabled(), c.filter);
        EXPECT_EQ(Gauge(c.figure)->Object().ActiveSelf(), c.gauge);
        ASSERT_TRUE(Tap("Right"));
        EXPECT_FALSE(filter->Enabled());
        EXPECT_TRUE(OfficeTakesClicks());
    }
}

TEST_F(OfficeTest, TheGauge_turnsToTheFullMeterAt100_andShowsChangedZOnABlackMeter) {
    struct Case {
        const char* character;
        float from, to;
        const char* label; // once risen
        bool blank;        // the blank meter, at full trust or for Z after the experiment
        Color meter;
    };
    Visit();
    ASSERT_TRUE(Tap("X"));
    TrustDisplay& gauge = *Gauge("X");
    const Case cases[] = {
        {"X", 10, 50, "X's Trust: <b><color=#003300>50%</color></b>", false, {1, 1, 1, 1}},
        {"X", 90, 100, "X's Trust: <b><color=#003300>100%</color></b>", true, gauge.fullTrustColor},
        {"Q", 100, 100, "Q's Trust: 100%", true, gauge.fullTrustColor},
        {"Z!", 0, 0, "Z's Trust: 0%", true, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // The order makes the rise: SetupTrust takes the old value as the start, and UpdateTrust
        // then finds the new one. Where both values are equal nothing rises, and the label stays
        // without the green tag.
        SetTrust(c.character, c.from);
        gauge.SetupTrust(c.character);
        SetTrust(c.character, c.to);
        gauge.UpdateTrust();
        run.Frames(static_cast<int>(gauge.increaseFrames) + 2);
        EXPECT_EQ(gauge.trust, c.to);
        EXPECT_EQ(gauge.trustText->GetText(), c.label);
        EXPECT_EQ(gauge.meterBg->GetSprite() == gauge.blankMeterSprite, c.blank);
        EXPECT_EQ(gauge.meterBg->GetColor(), c.meter);
        // The pointer turns -1.8 degrees per percent, so 50 gives -90 and 100 gives -180.
        EXPECT_FLOAT_EQ(gauge.trustPointer->GetComponent<RectTransform>()->LocalRotation(), c.to * -1.8f);
        gauge.HidePointers();
    }
}

TEST_F(OfficeTest, TheCornerBadges_showEachFaceAndTheTrustTruncated) {
    CompleteTestsOf("X", 3);
    const float x = Temp().Trust("X");
    // A whole number would look the same cut or rounded; 12.7 tells them apart, as it must show as
    // 12% and not 13%.
    ASSERT_NE(x, static_cast<int>(x)) << "a trust with a fraction, to see it cut";
    Visit();
    for (const char* code : {"Z", "X", "Q"}) {
        SCOPED_TRACE(code);
        const TrustCornerDisplay* badge = nullptr;
        for (const TrustCornerDisplay* b : run.GetWorld().FindComponents<TrustCornerDisplay>())
            if (b->character == code) badge = b;
        ASSERT_NE(badge, nullptr);
        const auto& face = std::string(code) == "Z"   ? badge->zFace
                           : std::string(code) == "X" ? badge->xFace
                                                      : badge->qFace;
        EXPECT_EQ(badge->GetComponent<Image>()->GetSprite(), face);
        EXPECT_EQ(badge->Object().GetComponentInChildren<Text>()->GetText(),
                  std::to_string(static_cast<int>(Temp().Trust(code))) + "%");
    }
}

TEST_F(OfficeTest, InBothOrientations_theStaffAndWhatTheySayLieOnScreen_theMenuClearOfTheGauge) {
    // With these flags Q is not locked and S is present, so four figures can be measured.
    Save().AddFlag("QTests1stEnter");
    Save().AddFlag("SUnlocked");
    Visit();
    ASSERT_TRUE(Tap("X") && Tap("Left"));
    run.Frames(20);
    auto corners = [](const SceneObject& o, Vec2(&c)[4]) {
        o.GetComponent<RectTransform>()->ScreenCorners(c);
    };
    // Rotate comes at the end of a pass, so the second pass measures portrait, and the screen size
    // is read anew from Input.
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn == 0 ? "landscape" : "portrait");
        const Input& input = run.GetEngine().GetInput();
        const float w = static_cast<float>(input.ScreenWidth()), h = static_cast<float>(input.ScreenHeight());
        std::vector<const SceneObject*> shown;
        for (const char* name : {"Z", "X", "Q", "S"}) {
            const OfficeCharacter& c = *Figure(name);
            shown.insert(shown.end(), {&c.Object(), &c.bodyParts[0]->Object(), &c.alertIcon->Object()});
        }
        const OfficeCharacter& x = *Figure("X");
        shown.insert(shown.end(), {&x.questionMenu->Object(), &x.trustDisplay->Object()});
        for (const SceneObject* o : shown) {
            Vec2 c[4];
            corners(*o, c);
            EXPECT_TRUE(c[0].x >= 0 && c[0].y >= 0 && c[2].x <= w && c[2].y <= h) << o->PathName();
        }
        Vec2 menu[4], plate[4];
        corners(x.questionMenu->Object(), menu);
        corners(*x.trustDisplay->Object().FindPath("Plate"), plate);
        // Y grows upwards: the menu's top edge has to be lower than the plate's bottom edge.
        EXPECT_LT(menu[2].y, plate[0].y) << "the menu stands below the gauge's label";
        run.Rotate();
        run.Frames(3);
    }
}

} // namespace
} // namespace vx::test
