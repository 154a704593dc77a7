// The zone cards of the mode scenes, on the scenes as shipped.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/progress/UnlockData.h"
#include "game/screens/selection/ZoneButton.h"
#include "game/services/OptionToggle.h"
#include "game/services/OptionsCanvas.h"
#include "game/story/panels/AlertIcon.h"
#include "tests/screens/selection/ModeScreens.h"

namespace vx::test {
namespace {

// Enters the mode scenes with a prepared save and checks what the zone cards show and do when
// tapped. EnterWith takes an optional callback that edits the SaveData, and the world already
// holds the TestData by then, so a callback can complete real catalogue tests to reach a wanted
// security level. Cards are then found by zone name through this lookup, which gives null when
// there is none. Two tests go other ways: one asks ZoneButton::LockedLine directly with rules made
// by hand, and one compares screen rectangles. A mode without zones has a single card whose zone
// is empty.
ZoneButton* Zone(ScreenRun& run, const std::string& zone) {
    for (ZoneButton* b : run.GetWorld().FindComponents<ZoneButton>(true))
        if (b->zone == zone) return b;
    return nullptr;
}

TEST(ZoneButton, aLockedZone_pausesPlaysInvalidAndRecordsItsFlag_thenOkResumes) {
    ScreenRun run;
    // No callback, so the save gets no progress from the test and the Secret zone stays locked.
    ASSERT_TRUE(EnterWith(run, "XTests", nullptr)) << ::testing::PrintToString(run.Log());
    ZoneButton* workshop = Zone(run, "Secret");
    ASSERT_NE(workshop, nullptr);
    ASSERT_TRUE(workshop->locked);
    EXPECT_FALSE(workshop->lockedText->Object().ActiveSelf()); // a flag rule shows no number
    EXPECT_FALSE(workshop->blueprintGroup->ActiveSelf());
    // Checked before the tap as well, so that finding the flag afterwards proves the tap recorded
    // it.
    EXPECT_FALSE(run.Save()->CheckFlag("XSecretZoneSeen"));

    ASSERT_TRUE(TapObject(run, &workshop->Object()));
    // The tap stops game time in both places, the time scale and the fixed step; frames still run,
    // which is how the box can be answered while paused.
    EXPECT_FLOAT_EQ(TimeScale(run), 0);
    EXPECT_FLOAT_EQ(run.GetEngine().GetTime().FixedDeltaTime(), 0);
    EXPECT_TRUE(LastMenuSound(run, Sounds(run).menuInvalid));
    EXPECT_TRUE(run.Save()->CheckFlag("XSecretZoneSeen")); // now it can be asked about in the office
    ASSERT_TRUE(Open(workshop->dialogueBox));
    EXPECT_EQ(workshop->dialogueBox->speaker, "X");
    // A locked card answers with dialogue and leaves the scene as it is.
    EXPECT_EQ(run.Scene(), "XTests");

    ASSERT_TRUE(PressWhenReady(run, workshop->dialogueBox->middleButton));
    // The box needs some frames to close, so the resumed state is read after them and not right
    // after the press.
    run.Frames(30);
    EXPECT_FALSE(Open(workshop->dialogueBox));
    EXPECT_FLOAT_EQ(TimeScale(run), 1);
    EXPECT_TRUE(LastMenuSound(run, Sounds(run).menuClose));
    EXPECT_EQ(run.Scene(), "XTests");
}

TEST(ZoneButton, theLocksOfASecurityRule_showTheNumber_andOpenWithTheLevel) {
    struct Case {
        const char* scene;
        const char* zone;
        int security; // completed Primary Easy tests, one point each
        bool locked;
        // Compared only when the card is locked; an open card is checked through its groups alone.
        const char* number;
    };
    // Aquatic opens at 10 on X's side, 35 on Q's (where the mode itself needs 28).
    const Case cases[] = {{"XTests", "Aquatic", 9, true, "10"},
                          {"XTests", "Aquatic", 10, false, ""},
                          {"QTests", "Aquatic", 0, true, "35"}};
    for (const Case& c : cases) {
        ScreenRun run;
        ASSERT_TRUE(EnterWith(run, c.scene, [&](SaveData& save) {
            const TestData& tests = *run.GetWorld().FindComponent<TestData>();
            int points = 0;
            // Completes tests until their rewards add up to the wanted level, skipping variants
            // and any reward that would overshoot it. At one point each, 9 completes nine tests
            // and stays one short of the 10 that Aquatic needs, while 10 just reaches it. With 0
            // the first condition fails at once and nothing is completed.
            for (const vx::Test* t : tests.GetTests("XTests"))
                if (points < c.security && t->variant.empty() && t->securityReward > 0 &&
                    points + t->securityReward <= c.security) {
                    save.CompleteTest(*t);
                    points += t->securityReward;
                }
        }));
        ZoneButton* zone = Zone(run, c.zone);
        ASSERT_NE(zone, nullptr) << c.scene;
        EXPECT_EQ(zone->locked, c.locked) << c.scene << " " << c.security;
        // The lock and the blueprints exclude each other: exactly one of the two groups is active.
        EXPECT_EQ(zone->lockedGroup->ActiveSelf(), c.locked);
        EXPECT_EQ(zone->blueprintGroup->ActiveSelf(), !c.locked);
        if (c.locked) {
            EXPECT_TRUE(zone->lockedText->Object().ActiveSelf());
            EXPECT_EQ(zone->lockedText->GetText(), c.number);
        }
    }
}

TEST(ZoneButton, eachKindOfLock_speaksItsOwnLine) {
    struct Case {
        Unlockable rule;
        const char* speaker;
        int expression;
        const char* text; // a quoted line, or empty for an authored one
    };
    // The first two rules are opened by a named flag, the last two by a security level, which
    // their lines must quote: 10 from X and 35 from Q.
    const Case cases[] = {
        {Unlockable("XSecretZoneUnlocked", Unlockable::ZONE, "X", "Secret"), "X", Dialogue::AWKWARD, ""},
        {Unlockable("QSecretZoneUnlocked", Unlockable::ZONE, "Q", "Secret"), "Q", Dialogue::DEFAULT, ""},
        {Unlockable(10, false, Unlockable::ZONE, "X", "Aquatic"), "X", Dialogue::DEFAULT,
         "The tests in this zone are a little tricky, so you'll need a security level of 10 to get access."},
        {Unlockable(35, false, Unlockable::ZONE, "Q", "Aquatic"), "Q", Dialogue::DEFAULT,
         "You will need a security level of at least 35 before you can access this zone."},
    };
    for (const Case& c : cases) {
        std::string speaker;
        // A static call that needs no scene. The line is returned, while the speaker comes back
        // through the second argument.
        const Dialogue line = ZoneButton::LockedLine(c.rule, speaker);
        EXPECT_EQ(speaker, c.speaker) << c.rule.name;
        EXPECT_EQ(line.expression, c.expression) << c.rule.name;
        // A quoted line has to match to the letter. For an authored one it is enough that the text
        // mentions the office, so its wording may change without breaking this test.
        if (*c.text)
            EXPECT_EQ(line.text, c.text);
        else
            EXPECT_NE(line.text.find("office"), std::string::npos) << line.text; // where to go next
    }
}

TEST(ZoneButton, kindsNotYetMet_showTheirOutline_aFinishedZoneItsMark_andANewOneItsAlert) {
    ScreenRun run;
    ASSERT_TRUE(EnterWith(run, "XTests", [&](SaveData& save) {
        save.AddFlag("HoverTraining"); // the hover has been met, the turbo and the charge not yet
        // Variants are completed too, since the list is not filtered here; the whole Primary zone
        // then counts as finished.
        for (const vx::Test* t : run.GetWorld().FindComponent<TestData>()->GetTests("XTests", "Primary"))
            save.CompleteTest(*t);
    }));
    ZoneButton* primary = Zone(run, "Primary");
    ASSERT_NE(primary, nullptr);
    // The icons, flags and unseen sprites are parallel lists: entry i of each belongs to the same
    // kind, so a change to one list must be made in the others.
    for (std::size_t i = 0; i < primary->blueprintIcons.size(); ++i) {
        const Image* icon = primary->blueprintIcons[i].Get();
        ASSERT_NE(icon, nullptr);
        const std::string& flag = primary->blueprintSeenFlags[i];
        // HoverTraining was added to the save above, so its icon must not be the outline, while
        // the turbo and explosive icons must be.
        const bool unseen = flag == "TurboTraining" || flag == "ExplosiveTraining";
        EXPECT_TRUE(icon->Object().ActiveSelf());
        // Comparing the match with the expectation checks both directions: an outline where one is
        // due, and none elsewhere.
        EXPECT_EQ(icon->GetSprite() == primary->blueprintUnseenSprites[i], unseen) << icon->Object().name;
    }
    EXPECT_TRUE(primary->completeIcon->Object().ActiveSelf());
    ASSERT_TRUE(primary->alertIcon);
    EXPECT_FALSE(primary->alertIcon->Object().ActiveSelf());
    ZoneButton* aquatic = Zone(run, "Aquatic"); // open at 40 points, nothing in it entered yet
    ASSERT_FALSE(aquatic->locked);
    // The reverse of the finished zone: no mark, but an alert, because the zone is open and still
    // new to the player.
    EXPECT_FALSE(aquatic->completeIcon->Object().ActiveSelf());
    EXPECT_TRUE(aquatic->alertIcon->Object().ActiveSelf());
}

TEST(ZoneButton, anOpenZone_leadsToItsSelectionScene_theLaboratorysToItsExperimentalTests) {
    struct Case {
        const char* scene;
        const char* zone;
        const char* leadsTo;
    };
    // The target is the scene and zone joined by an underscore. With an empty zone, ZSparkedTests
    // therefore leads to ZSparkedTests_.
    const Case cases[] = {{"XTests", "Primary", "XTests_Primary"},
                          {"QTests", "Primary", "QTests_Primary"},
                          {"ZSparkedTests", "", "ZSparkedTests_"}}; // a mode without zones
    for (const Case& c : cases) {
        ScreenRun run;
        ASSERT_TRUE(EnterWith(run, c.scene, [](SaveData& save) { save.AddFlag("QTests1stEnter"); }))
            << ::testing::PrintToString(run.Log());
        ZoneButton* zone = Zone(run, c.zone);
        ASSERT_NE(zone, nullptr) << c.scene;
        ASSERT_FALSE(zone->locked);
        ASSERT_TRUE(TapObject(run, &zone->Object()));
        EXPECT_TRUE(LastMenuSound(run, Sounds(run).menuSelect));
        // The scene changes some frames after the tap. FramesUntil gives a negative number if that
        // has not happened within 300 frames.
        EXPECT_GE(run.FramesUntil([&] { return run.Scene() == c.leadsTo; }, 300), 0) << c.leadsTo;
    }
}

TEST(ZoneButton, theCardsStandClearOfTheOfficeButton_onEveryScreenShape) {
    struct Box {
        Vec2 min, max;
    };
    // Corners 0 and 2 are diagonal opposites, so they serve as the minimum and maximum of an
    // upright rectangle. A rotated card would need all four.
    const auto box = [](const SceneObject& o) {
        Vec2 c[4];
        o.GetComponent<RectTransform>()->ScreenCorners(c);
        return Box{c[0], c[2]};
    };
    const struct {
        int width, height;
    } screens[] = {
        {1920, 1080}, {1080, 1920}, {2340, 1080}, {800, 360}}; // the last two: phones held sideways
    for (const char* scene : {"XTests", "QTests", "ZSparkedTests"})
        for (const auto& screen : screens) {
            // The screen size is fixed when the run is made, so each shape needs its own run and
            // enters the scene anew.
            ScreenRun run(screen.width, screen.height);
            ASSERT_TRUE(EnterWith(run, scene, nullptr)) << scene;
            run.Frames(5);
            const SceneObject* office = run.Control("OfficeButton");
            ASSERT_NE(office, nullptr) << scene;
            const Box o = box(*office);
            for (const ZoneButton* card : run.GetWorld().FindComponents<ZoneButton>()) {
                const Box c = box(card->Object());
                // Two rectangles are apart when a gap separates them on at least one axis.
                // Touching edges count as apart: a card ending at x = 300 clears a button starting
                // at 300.
                const bool apart =
                    c.max.x <= o.min.x || o.max.x <= c.min.x || c.max.y <= o.min.y || o.max.y <= c.min.y;
                EXPECT_TRUE(apart) << scene << " " << screen.width << "x" << screen.height << ": "
                                   << card->zone << " is under the office button";
            }
        }
}

} // namespace
} // namespace vx::test
