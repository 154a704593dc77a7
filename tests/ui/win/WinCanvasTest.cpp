/*
 * Tests the win screen frame by frame: the title typing, the security count-up, the trust gauge,
 * the win dialogue, unlock offers and the final buttons. A test first arranges progress, flags or
 * unlock rules, then enters a named test scene, then triggers the win, because the screen takes
 * over the old security and the possible rewards on entry. From there it advances frames and
 * compares label texts, recorded sounds and their times with what the win should bring. Sounds
 * serve as the clock: the win dialogue is recognised by its own sound, and waits are measured
 * between sound times. The dialogue pools are tested without a win, by asking the canvas for its
 * lines many times.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/progress/QuestionData.h"
#include "game/story/office/TrustDisplay.h"
#include "game/story/office/TrustMeter.h"
#include "tests/ui/win/WinCanvasFixture.h"

namespace vx::test {

/// Stands in for the office's trust display.
class WinTestMeter : public Component, public TrustMeter {
    VX_COMPONENT(WinTestMeter, Component)
public:
    // Calls in the order they came, arguments included. Comparing the whole list also catches an
    // unexpected SetupTrust or a second UpdateTrust.
    std::vector<std::string> calls;
    void SetupTrust(const std::string& character) override { calls.push_back("SetupTrust " + character); }
    void UpdateTrust() override { calls.push_back("UpdateTrust"); }
};
VX_REGISTER_COMPONENT(WinTestMeter)

namespace {

// Seconds per frame as the tests reckon them. The tolerances below hold only while the driver's
// frames have this length.
constexpr double FRAME = 0.02;
// One wait can end up to a frame late, and the extra 0.001 absorbs rounding. Checks that span
// several waits allow twice this, since the delays add up.
constexpr double SLACK = FRAME + 0.001; // a wait ends on the first frame at or after its time

/// Runs frames until the win dialogue starts (its sound), noting every distinct label text on the way.
struct Trace {
    std::vector<std::string> titles, counts;
};

class WinCanvasTest : public WinCanvasFixture {
protected:
    // Stops right after the frame in which the win sound is played, so callers see the screen as
    // the dialogue begins. The limit of 300 frames is about 6 seconds; when it runs out the trace
    // is returned without a failure, so the caller has to check the sound or the texts itself.
    Trace RunToDialogue() {
        Trace t;
        // Drops a text only when it equals the one noted just before. A label that went back to an
        // earlier text would therefore appear twice, and an exact comparison would notice it.
        auto note = [](std::vector<std::string>& v, const std::string& s) {
            if (v.empty() || v.back() != s) v.push_back(s);
        };
        // Noted before the first frame, so that whatever Win() puts on the labels at once is part
        // of the trace.
        note(t.titles, Title());
        note(t.counts, Count());
        // The count so far is the baseline, so a win sound from an earlier win in the same test
        // does not end the loop at once.
        const int before = sounds->Count("menu", "testWin");
        for (int i = 0; i < 300 && sounds->Count("menu", "testWin") == before; ++i) {
            driver->Frame();
            note(t.titles, Title());
            note(t.counts, Count());
        }
        return t;
    }
    // Overwrites the computed trust directly, without earning it through the save. A name that is
    // not in the list changes nothing and raises no failure.
    void SetTrust(const std::string& who, float value) {
        for (auto& [name, v] : temp->trust)
            if (name == who) v = value;
    }
    /// Security 12 before the test, whose reward becomes 3.
    void TwelveBeforeRewardThree() {
        // Call this before Enter, which records the old security. The assertion below ends only
        // this helper when it fails; the calling test goes on. With 12 before and a reward of 3,
        // the win leads to 15.
        T("XTests_Primary_Medium_1").securityReward = 3;
        for (const char* done : {"XTests_Primary_Hard_1", "XTests_Primary_Hard_2", "XTests_Primary_Medium_2"})
            CompleteBefore(done);
        ASSERT_EQ(temp->SecurityLevel(), 12);
    }
    float IconAlpha() const { return win->securityDisplay->GetComponent<Image>()->GetColor().a; }
};

TEST_F(WinCanvasTest, Title_ofTenCharacters_typesOnePer01s_behindAPaddedCursor_andTakes125s) {
    Enter("ZSparkedTests__Experimental_1"); // no rewards: the dialogue follows the title directly
    // Replaced before Win(), so that the typing runs over these ten characters.
    win->winText->SetText("WELL DONE!");
    Win();
    const Trace t = RunToDialogue();

    std::vector<std::string> expected;
    const std::string full = "WELL DONE!";
    // The cursor stands in the place of the next character and spaces fill the rest, which keeps
    // the length constant. For i = 3 this gives "WEL_" and six spaces, ten characters in all; for
    // i = 9 it gives "WELL DONE_" with no padding.
    for (std::size_t i = 0; i < full.size(); ++i)
        expected.push_back(full.substr(0, i) + "_" + std::string(full.size() - i - 1, ' '));
    expected.push_back(full);
    EXPECT_EQ(t.titles, expected) << "the first cursor shows at once";
    for (std::size_t i = 0; i + 1 < t.titles.size(); ++i)
        EXPECT_EQ(t.titles[i].size(), full.size()) << "padded to the full length: \"" << t.titles[i] << "\"";

    const std::vector<double> typed = sounds->Times("overlay", "menuCharacter");
    ASSERT_EQ(typed.size(), 10u);
    // Character 0 sounds after 0.1 s and character 9 after 1.0 s, each measured from the win, so
    // lateness must not pile up from one character to the next.
    for (std::size_t i = 0; i < typed.size(); ++i)
        EXPECT_NEAR(typed[i] - winAt, 0.1 * static_cast<double>(i + 1), SLACK) << "character " << i;
    ASSERT_EQ(sounds->Count("menu", "testWin"), 1);
    // Ten characters at 0.1 s make 1.0 s, and a pause of 0.25 s follows.
    EXPECT_NEAR(sounds->Times("menu", "testWin")[0] - winAt, 1.25, 2 * SLACK);
    EXPECT_FALSE(win->securityDisplay->ActiveSelf()) << "a test without rewards shows no security";
}

TEST_F(WinCanvasTest, FirstWin_reward3_from12_counts13_14_15_atSixthsOfASecond_thenTheDialogueAfter02s) {
    TwelveBeforeRewardThree();
    Enter("XTests_Primary_Medium_1");
    EXPECT_TRUE(win->possibleUnlock);
    EXPECT_EQ(win->oldSecurity, 12);
    EXPECT_TRUE(win->securityDisplay->ActiveSelf());
    Win();
    EXPECT_EQ(IconAlpha(), 0) << "transparent until the count starts";
    const Trace t = RunToDialogue();

    // The empty text comes first, and the old value 12 is shown before the first step. The reward
    // in brackets stays at +3 while the number climbs to 15.
    EXPECT_EQ(t.counts, (std::vector<std::string>{"", "12 (+3)", "13 (+3)", "14 (+3)", "15 (+3)"}));
    EXPECT_EQ(IconAlpha(), 1);
    const std::vector<double> up = sounds->Times("overlay", "progressSecurityIncrease");
    ASSERT_EQ(up.size(), 3u);
    // Thirteen characters give 1.3 s, so counting starts 1.55 s after the win. The three steps are
    // then due at about 1.72, 1.88 and 2.05 s, and the dialogue at 2.25 s.
    const double countStart = winAt + 13 * 0.1 + 0.25; // "TEST COMPLETE", then the pause
    EXPECT_NEAR(up[0] - countStart, 1.0 / 6, 2 * SLACK);
    EXPECT_NEAR(up[1] - up[0], 1.0 / 6, SLACK);
    EXPECT_NEAR(up[2] - up[1], 1.0 / 6, SLACK);
    ASSERT_EQ(sounds->Count("menu", "testWin"), 1);
    EXPECT_NEAR(sounds->Times("menu", "testWin")[0] - up[2], 0.2, SLACK);
    // Equal times mean the same frame: the menu music starts together with the win sound.
    EXPECT_EQ(sounds->Times("music", "musMenu").back(), sounds->Times("menu", "testWin")[0]);
    EXPECT_TRUE(overlay->loadingIcon->ActiveSelf()) << "the saving indicator comes with the dialogue";
    EXPECT_EQ(overlay->loadingText->GetText(), "Saving");
}

TEST_F(WinCanvasTest, TrustOnly_noCountUp_theHiddenMeterIsShownWithTheDialogueAndFillsUp) {
    Enter("Training__Basic_2"); // no security, trust of "Z"
    ASSERT_TRUE(win->possibleUnlock);
    // The meter as set-up leaves it: created below the screen and hidden.
    SceneObject* meterObject = driver->GetWorld().CreateObject("TrustMeter", &win->Object());
    // The recording meter takes the place of the gauge that entering the scene provided. It has to
    // be in place before Win(), and since the test assigns it by hand, no SetupTrust is expected.
    auto* meter = meterObject->AddComponent<WinTestMeter>();
    meterObject->SetActive(false);
    win->trustDisplay = meterObject;
    Win();
    // Ten frames are about 0.2 s, well before the title is finished.
    driver->Frames(10);
    EXPECT_FALSE(meterObject->ActiveSelf()) << "hidden while the title types";
    RunToDialogue();
    EXPECT_EQ(sounds->Count("overlay", "progressSecurityIncrease"), 0);
    EXPECT_TRUE(meterObject->ActiveSelf());
    // Exactly one update, made when the dialogue starts, and no repeated setup.
    EXPECT_EQ(meter->calls, std::vector<std::string>{"UpdateTrust"});
}

TEST_F(WinCanvasTest, TrustReward_theShippedGaugeShowsTheOldTrust_thenRisesToTheNewWithItsSound) {
    Enter("Training__Basic_2"); // trust of "Z"
    ASSERT_TRUE(win->trustDisplay);
    auto* gauge = win->trustDisplay->GetComponentInChildren<TrustDisplay>(true);
    ASSERT_NE(gauge, nullptr);
    // Read before the win, because the win raises this value. The gauge must still show the old
    // trust at this point.
    const float before = temp->Trust("Z");
    EXPECT_EQ(gauge->trust, before);
    EXPECT_EQ(gauge->trustText->GetText(), "Z's Trust: " + std::to_string(static_cast<int>(before)) + "%");
    Win();
    RunToDialogue();
    const float after = temp->Trust("Z");
    ASSERT_GT(after, before);
    EXPECT_TRUE(win->trustDisplay->ActiveSelf());
    EXPECT_EQ(sounds->Count("overlay", "progressTrustIncrease"), 1);
    EXPECT_LT(gauge->trust, after) << "it fills over frames";
    // Waits at most 200 frames, about 4 s. The check after it is exact, so the gauge has to end on
    // the new value and not merely close to it.
    for (int i = 0; i < 200 && gauge->trust < after; ++i)
        driver->Frame();
    EXPECT_EQ(gauge->trust, after);
    EXPECT_EQ(gauge->trustText->GetText(),
              "Z's Trust: <b><color=#003300>" + std::to_string(static_cast<int>(after)) + "%</color></b>");
    // The pointer turns by -1.8 for each point of trust: 50 gives -90 and 100 gives -180.
    EXPECT_FLOAT_EQ(gauge->trustPointer->GetComponent<RectTransform>()->LocalRotation(), after * -1.8f);
    EXPECT_EQ(sounds->Count("overlay", "progressTrustMax"), 0);
}

TEST_F(WinCanvasTest, TrustReward_reachingFullTrust_playsTheMaxSoundOnce_andTurnsTheGaugeGold) {
    // Every other source of Z's trust is earned already: this win brings it to 100.
    for (const vx::Test& t : tests->tests)
        if (t.trustReward == "Z" && t.Name() != "Training__Basic_2") save->CompleteTest(t);
    // Questions can raise Z's trust as well as tests, so those are marked as asked too. Otherwise
    // the last test could not bring the sum to 100.
    for (const Question& q : driver->GetWorld().FindComponent<QuestionData>()->questions)
        if (q.TrustReward("Z")) save->AskQuestion(q, "Z");
    // Brings the trust in the temporary data up to date with the save. The check below makes sure
    // that the coming win is what crosses into full trust.
    temp->UpdateProgress();
    ASSERT_LT(temp->Trust("Z"), 100);
    Enter("Training__Basic_2");
    auto* gauge = win->trustDisplay->GetComponentInChildren<TrustDisplay>(true);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->meterBg->GetSprite(), gauge->meterSprite);
    Win();
    RunToDialogue();
    ASSERT_EQ(temp->Trust("Z"), 100);
    for (int i = 0; i < 200 && gauge->trust < 100; ++i)
        driver->Frame();
    // A few frames more let the effects of a full gauge appear, and would also reveal a maximum
    // sound that repeats on each frame.
    driver->Frames(5);
    EXPECT_EQ(sounds->Count("overlay", "progressTrustIncrease"), 1);
    EXPECT_EQ(sounds->Count("overlay", "progressTrustMax"), 1);
    // At full trust the background changes to the blank sprite, which is then tinted with the
    // full-trust colour.
    EXPECT_EQ(gauge->meterBg->GetSprite(), gauge->blankMeterSprite);
    EXPECT_EQ(gauge->meterBg->GetColor(), gauge->fullTrustColor);
}

// Completing the test before entering it is what makes this a second win: the canvas then expects
// no unlock and hides the security display from the start.
TEST_F(WinCanvasTest, SecondWin_noCountUpAndNoUnlocks_theDialogueThenTheButtons) {
    CompleteBefore("XTests_Primary_Easy_1");
    Enter("XTests_Primary_Easy_1");
    EXPECT_FALSE(win->possibleUnlock);
    EXPECT_FALSE(win->securityDisplay->ActiveSelf());
    Win();
    ReadWinLines();
    EXPECT_TRUE(win->ButtonsShown());
    EXPECT_TRUE(win->announcedUnlocks.empty());
    EXPECT_EQ(sounds->Count("overlay", "progressSecurityIncrease"), 0);
    EXPECT_EQ(sounds->Count("menu", "progressNewUnlock"), 0);
    EXPECT_EQ(sounds->Count("menu", "menuClose"), 1) << "the last line's button closes";
    EXPECT_TRUE(Shown(win->nextButton->GetComponent<Button>()));
    EXPECT_FALSE(win->securityDisplay->ActiveInHierarchy());
}

TEST_F(WinCanvasTest, TwoUnlocksCrossed_areAnnouncedInListOrder_eachWithItsSound_laterOnBothShowsTheButtons) {
    TwelveBeforeRewardThree();
    using U = Unlockable;
    // The win moves security from 12 to 15, and a rule counts when its level lies above the old
    // value and not above the new one. So 14 and 15 are announced, while 12 and 16 are not.
    // "Aquatic" at 15 comes before the question at 14 because list order decides, not the level.
    unlocks->unlockables = {
        U(13, false, U::ZONE, "X", "Hidden", "XTests_Hidden", true), // hidden: never announced
        U(15, false, U::ZONE, "X", "Aquatic", "XTests_Aquatic"),
        U(12, false, U::QUESTION, "Z", "Open before"),                // reached before this win
        U(14, false, U::QUESTION, "Z", "What is trust?"),
        U(16, false, U::ZONE, "X", "Too far", "XTests_Far"),
        U(1, true, U::DIFFICULTY, "Q", "60", "QTests_Secret"), // trust of another character
        U("SomeFlag", U::ZONE, "X", "Flagged", "XTests_Flagged"),
    };
    Enter("XTests_Primary_Medium_1");
    Win();
    ReadWinLines();
    // The list grows as each offer is shown, so after the win lines it holds the first unlock and
    // not yet the second.
    ASSERT_EQ(win->announcedUnlocks, (std::vector<std::string>{"Aquatic"}));
    EXPECT_EQ(sounds->Count("menu", "menuContinue"), 1) << "with unlocks to come, the last line continues";
    EXPECT_EQ(BoxText(), win->xZoneUnlockLine);
    EXPECT_EQ(win->targetScene, std::optional<std::string>("XTests_Aquatic"));
    Tap(Box()->rightButton); // "Later"
    ASSERT_EQ(win->announcedUnlocks, (std::vector<std::string>{"Aquatic", "What is trust?"}));
    EXPECT_EQ(BoxText(), "A new question is available!\nYou can now ask: 'What is trust?'\n"
                         "Would you like to visit the office?");
    EXPECT_FALSE(win->ButtonsShown());
    // Declining the last offer leaves nothing to announce, so the buttons appear and the box
    // closes.
    Tap(Box()->rightButton);
    EXPECT_EQ(sounds->Count("menu", "progressNewUnlock"), 2);
    EXPECT_TRUE(win->ButtonsShown());
    EXPECT_TRUE(RunUntil([&] { return !Box()->Object().ActiveSelf(); })) << "the box closes";
}

TEST_F(WinCanvasTest, GoNow_leavesForTheUnlocksScene_theRestIsNotAnnounced) {
    TwelveBeforeRewardThree();
    using U = Unlockable;
    // Both rules are crossed on the way from 12 to 15, so the second one would be offered next if
    // the player stayed.
    unlocks->unlockables = {U(13, false, U::MODE, "Q", "QTests"), U(14, false, U::QUESTION, "Z", "Later one")};
    Enter("XTests_Primary_Medium_1");
    Win();
    ReadWinLines();
    EXPECT_EQ(BoxText(), win->modeUnlockLine);
    Tap(Box()->leftButton); // "Go now": this rule names no scene, so back to the parent
    EXPECT_TRUE(overlay->Transitioning());
    EXPECT_EQ(overlay->scene, "Parent");
    EXPECT_EQ(sounds->Count("menu", "menuSelect"), 1);
    EXPECT_EQ(win->announcedUnlocks, std::vector<std::string>{"QTests"});
}

// One row of the pool test: the state to set up, the lines that may come first, and the flag that
// building the pool should set.
struct PoolCase {
    const char* name;
    const char* character;
    const char* test;
    float trust; // of X and Q, after the win
    std::vector<const char*> flags;
    // Lines that may open the drawn group, as WinCanvas fields: first line of a group.
    std::vector<std::string> (*firstLines)(const WinCanvas&);
    const char* flagSet; // set by building the pool; "" none
};

// The functions from here on read the texts from the live canvas, so a case keeps working when the
// wording changes. For a group of several lines the opening line is enough to identify it.
std::vector<std::string> XIngenious(const WinCanvas& w) {
    return {w.xIngeniousLines[0]};
}
std::vector<std::string> XUsual(const WinCanvas& w) {
    return w.xWinLines;
}
// The reminder joins the usual lines as one more group and does not replace them.
std::vector<std::string> XUsualAndReminder(const WinCanvas& w) {
    auto v = w.xWinLines;
    v.push_back(w.xExperimentLines[0]);
    return v;
}
std::vector<std::string> QNoticed(const WinCanvas& w) {
    return {w.qZSparkedLines[0]};
}
std::vector<std::string> QIngeniousOrNoticed(const WinCanvas& w) {
    return {w.qIngeniousLines[0], w.qZSparkedLines[0]};
}
std::vector<std::string> QUsualAndPraise(const WinCanvas& w) {
    auto v = w.qWinLines;
    v.push_back(w.qIngeniousLines[0]);
    return v;
}
std::vector<std::string> ZLine(const WinCanvas& w) {
    return {w.zWinLine};
}
// The colour tags are part of the dialogue text itself, so they have to be part of the expected
// line.
std::vector<std::string> SLine(const WinCanvas& w) {
    return {"<color=red>" + w.sWinLine + "</color>"};
}

TEST_F(WinCanvasTest, WinDialogues_drawFromEachSpeakersPool_byTrustDifficultyAndFlags) {
    const PoolCase cases[] = {
        {"X trust 80, Medium, first time: group A alone", "X", "XTests_Primary_Medium_1", 80, {}, XIngenious,
         "XCommentIngenious"},
        {"X trust 80, Easy: not hard enough", "X", "XTests_Primary_Easy_1", 80, {}, XUsual, ""},
        {"X trust 75, Medium: not above 75", "X", "XTests_Primary_Medium_1", 75, {}, XUsual, ""},
        {"X reminder of the experiment", "X", "XTests_Primary_Easy_1", 0, {"XExperimentAsked"}, XUsualAndReminder,
         ""},
        {"X reminder gone once Z agreed", "X", "XTests_Primary_Easy_1", 0,
         {"XExperimentAsked", "ZExperimentAgreed"}, XUsual, ""},
        {"Q first sees Z sparked: N alone", "Q", "QTests_Primary_Easy_1", 80, {"ZSparked"}, QNoticed,
         "QNoticeZSparked"},
        {"Q ingenious first time: I or N only", "Q", "QTests_Primary_Hard_1", 80, {"ZSparked", "QNoticeZSparked"},
         QIngeniousOrNoticed, "QCommentIngenious"},
        {"Q ingenious said before: its first line joins the usual", "Q", "QTests_Primary_Hard_1", 80,
         {"QCommentIngenious"}, QUsualAndPraise, ""},
        {"Z", "Z", "Training__Basic_1", 0, {}, ZLine, ""},
        {"S speaks in red", "S", "XTests_Primary_Easy_2_Variant", 0, {}, SLine, ""},
    };
    // The cases share one save. Flags are cleared and set anew for each, or a comment made in one
    // case would change the pool of the next.
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        save->flags.clear();
        for (const char* f : c.flags)
            save->AddFlag(f);
        testCharacter = c.character;
        Enter(c.test);
        // Set after Enter, so that the case's value is the one in force when the lines are drawn.
        SetTrust("X", c.trust), SetTrust("Q", c.trust);
        const std::vector<std::string> allowed = c.firstLines(*win);
        std::set<std::string> seen;
        // Lines are drawn at random, so many draws are needed to see every group. With five groups
        // drawn evenly, the chance of missing a given one is 0.8 to the power of 200, about 4e-20.
        for (int i = 0; i < 200; ++i) {
            const std::vector<Dialogue> lines = win->WinDialogues();
            ASSERT_FALSE(lines.empty());
            seen.insert(lines[0].text);
            if (i == 0 && *c.flagSet) {
                // The flag is expected whichever line was drawn, since building the pool sets it.
                // In the case with two possible openings it must be set even when the other group
                // comes up.
                EXPECT_TRUE(save->CheckFlag(c.flagSet)) << "set while building";
                break; // once set, the pool changes: the next case shows that
            }
        }
        for (const std::string& s : seen)
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), s), allowed.end()) << "unexpected: " << s;
        // Cases that set a flag stop after one draw, so for them only membership in the allowed
        // lines can be checked, not that each group turns up.
        if (!*c.flagSet) {
            EXPECT_EQ(seen.size(), allowed.size()) << "every group can be drawn";
        }
    }
}

TEST_F(WinCanvasTest, X_trust80_Medium_groupA_twoLinesAlwaysFirst_thenOneOfAtLeastFour) {
    testCharacter = "X";
    Enter("XTests_Primary_Medium_1");
    save->CompleteTest(T("XTests_Primary_Medium_1"));
    SetTrust("X", 80);
    // Taken after the test is completed, so that the difference below covers the building of the
    // dialogue alone.
    const int writes = folder->writes;
    const std::vector<Dialogue> first = win->WinDialogues();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, win->xIngeniousLines[0]);
    EXPECT_EQ(first[0].expression, Dialogue::DEFAULT);
    EXPECT_EQ(first[1].text, win->xIngeniousLines[1]);
    EXPECT_EQ(first[1].expression, Dialogue::THOUGHTFUL);
    EXPECT_TRUE(save->CheckFlag("XCommentIngenious"));
    EXPECT_EQ(folder->writes, writes + 1) << "the flag is written at once";

    // With the flag now set, the praise is no longer the sole choice but one group among several.
    std::set<std::string> groups;
    for (int i = 0; i < 200; ++i)
        groups.insert(win->WinDialogues()[0].text);
    EXPECT_GE(groups.size(), 4u);
    EXPECT_TRUE(groups.count(win->xIngeniousLines[0]));
}

TEST_F(WinCanvasTest, WinMessage_ofTheLevel_isAlwaysShownAsItStands) {
    testCharacter = "X";
    // Set before Enter, like the speaker, as part of the level being entered.
    winMessage = Json::parse(R"([{"text": "You did it the hard way.", "expression": "AWKWARD"},
                                 {"text": "It still counts."}])");
    Enter("XTests_Primary_Medium_1");
    // Trust 90 on a Medium test would otherwise select X's special praise. The level's own message
    // must win over it, and the praise flag must stay unset so that the comment is still available
    // later.
    SetTrust("X", 90);
    for (int i = 0; i < 20; ++i) {
        const std::vector<Dialogue> lines = win->WinDialogues();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, "You did it the hard way.");
        EXPECT_EQ(lines[0].expression, Dialogue::AWKWARD);
        EXPECT_EQ(lines[1].text, "It still counts.");
    }
    EXPECT_FALSE(save->CheckFlag("XCommentIngenious"));
    Win();
    ASSERT_TRUE(RunUntil([&] { return Box() && Box()->IsOpen(); }));
    EXPECT_EQ(BoxText(), "You did it the hard way.");
}

// Display and icon are separate matters: a first win with only a trust reward has its display
// active, yet the icon stays transparent because no count ever starts.
TEST_F(WinCanvasTest, SecurityDisplay_hiddenForRewardlessAndCompletedTests_theIconStaysClearOnAnyFirstWin) {
    struct Case {
        const char* test;
        bool completedBefore;
        bool displayActive, possibleUnlock;
        bool meter; // a trust gauge, hidden until the dialogue
    };
    const Case cases[] = {{"ZSparkedTests__Experimental_1", false, false, false, false},
                          {"XTests_Primary_Easy_3", true, false, false, false},
                          {"Training__Basic_2", false, true, true, true}, // trust only: no count
                          {"XTests_Primary_Easy_4", false, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        if (c.completedBefore) CompleteBefore(c.test);
        Enter(c.test);
        EXPECT_FALSE(win->Object().ActiveSelf()) << "hidden until the win";
        EXPECT_EQ(win->securityDisplay->ActiveSelf(), c.displayActive);
        EXPECT_EQ(win->possibleUnlock, c.possibleUnlock);
        EXPECT_EQ(static_cast<bool>(win->trustDisplay), c.meter);
        if (c.meter) {
            EXPECT_FALSE(win->trustDisplay->ActiveSelf());
        }
        // Sounds are compared as a difference, so that those of earlier cases in this loop do not
        // count.
        const int counted = sounds->Count("overlay", "progressSecurityIncrease");
        Win();
        EXPECT_EQ(IconAlpha(), 0);
        RunToDialogue();
        // A count-up needs both a first win and a security reward. One increase sound is then
        // expected for each point of the reward.
        const bool counts = c.possibleUnlock && T(c.test).securityReward > 0;
        EXPECT_EQ(sounds->Count("overlay", "progressSecurityIncrease") - counted,
                  counts ? T(c.test).securityReward : 0);
        EXPECT_EQ(IconAlpha(), counts ? 1 : 0);
    }
}

} // namespace
} // namespace vx::test
