// The groups of the selection scenes: what a locked group says, how a group
// numbers its buttons, and that every scene lists its groups as the catalogue does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/screens/buttons/BackButton.h"
#include "game/screens/selection/SelectTestCanvas.h"
#include "game/screens/selection/TestsGroup.h"
#include "tests/screens/selection/SelectionRun.h"

namespace vx::test {
namespace {

// Opens selection scenes through a fresh SelectionRun, optionally with story flags set, and reads
// the resulting component tree to see what the player would see. A group is looked up by its
// difficulty text, which is also what ties it to the tests in TestData, so the catalogue can be
// held against the scene. Scene and test names are built from mode, zone, difficulty and number,
// and the cases rely on that pattern. The first match wins here, and null means that the scene has
// no such group.
TestsGroup* Group(ScreenRun& run, const std::string& difficulty) {
    for (TestsGroup* g : run.GetWorld().FindComponents<TestsGroup>(true))
        if (g->difficulty == difficulty) return g;
    return nullptr;
}

TEST(TestsGroup, aLockedGroupShowsWhatOpensIt_andNoButtons) {
    struct Case {
        const char* scene;
        const char* difficulty;
        // The first two cases show a percentage made from the difficulty itself, so "90" reads
        // "90%"; the Medium group shows a plain security level.
        const char* text; // nullptr: the label is hidden, and its caption
        const char* caption;
    };
    const Case cases[] = {
        {"XTests_Secret", "90", "90%", "X'S TRUST"},
        {"QTests_Secret", "60", "60%", "Q'S TRUST"},
        {"XTests_Primary", "Medium", "14", "SECURITY LEVEL"},
        {"Training_", "Hover", nullptr, nullptr}, // a story flag: nothing to read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.difficulty);
        // A new run for each case, opened without flags, so nothing opened by one case can unlock
        // a group in the next.
        SelectionRun s;
        ASSERT_TRUE(s.Open(c.scene)) << ::testing::PrintToString(s.run.Log());
        TestsGroup* group = Group(s.run, c.difficulty);
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->lockedDisplay->ActiveInHierarchy());
        EXPECT_FALSE(group->testButtons->ActiveInHierarchy());
        // The group switches off the container, not the single buttons, so the state is read
        // through the hierarchy. With no buttons made, the loop passes without checking anything.
        for (TestButton* b : group->Object().GetComponentsInChildren<TestButton>(true))
            EXPECT_FALSE(b->Object().ActiveInHierarchy()) << b->Object().name;
        // Both labels go through the same checks, each paired with the string it should show. A
        // null string means that the label must exist but be hidden.
        for (auto [text, expected] : {std::pair{group->lockedText.Get(), c.text},
                                      std::pair{group->lockedCaption.Get(), c.caption}}) {
            ASSERT_NE(text, nullptr);
            if (expected) {
                EXPECT_TRUE(text->Object().ActiveInHierarchy());
                EXPECT_EQ(text->GetText(), expected);
            } else {
                EXPECT_FALSE(text->Object().ActiveInHierarchy());
            }
        }
    }
}

TEST(TestsGroup, aOneTestGroupLabelsItsButtonWithTheGroupsNumber_otherGroupsWithTheTestsOwn) {
    SelectionRun s;
    // The flag opens the Turbo group; without it there would be no visible button to read a label
    // from.
    ASSERT_TRUE(s.Open("Training_", {.flags = {"TurboTraining"}}));
    TestsGroup* turbo = Group(s.run, "Turbo");
    ASSERT_NE(turbo, nullptr);
    EXPECT_FALSE(turbo->lockedDisplay->ActiveInHierarchy());
    // The doubled underscore comes from the empty zone: "Training", "", "Turbo" and 2 joined by
    // underscores give Training__Turbo_2.
    TestButton* button = s.Button("Training__Turbo_2");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->test->number, 2);
    EXPECT_EQ(button->testNumber, turbo->overrideNumber);
    // Guards the checks around it: if the group's number were 2 as well, a button showing its
    // test's own number would pass unnoticed.
    EXPECT_NE(turbo->overrideNumber, 2) << "the scene should number the group apart from its test";
    EXPECT_EQ(button->text->GetText(), std::to_string(turbo->overrideNumber));
    // Basic holds several tests, so its buttons keep the tests' own numbers, 1 to 5.
    for (int n = 1; n <= 5; ++n) {
        TestButton* basic = s.Button("Training__Basic_" + std::to_string(n));
        ASSERT_NE(basic, nullptr);
        EXPECT_EQ(basic->text->GetText(), std::to_string(n));
    }
}

// Every selection scene: its canvas names the scene, its groups follow the
// catalogue's difficulties in order with one button per base test, its back
// button leads to its mode, and the menu music plays.
TEST(SelectionScenes, eachListsItsCatalogueInOrder_andLeadsBackToItsMode) {
    struct Case {
        const char* scene;
        const char* back;
    };
    // The way back is the part before the underscore, so XTests_Aquatic returns to XTests.
    // Training_ is the exception and returns to ModeSelect.
    const Case cases[] = {
        {"Training_", "ModeSelect"},      {"XTests_Primary", "XTests"},   {"XTests_Aquatic", "XTests"},
        {"XTests_Unstable", "XTests"},    {"XTests_Secret", "XTests"},    {"QTests_Primary", "QTests"},
        {"QTests_Aquatic", "QTests"},     {"QTests_Unstable", "QTests"},  {"QTests_Secret", "QTests"},
        {"ZSparkedTests_", "ZSparkedTests"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SelectionRun s;
        // Every group open, so that every button is made.
        ASSERT_TRUE(s.Open(c.scene, {.flags = {"HoverTraining", "TurboTraining", "ExplosiveTraining",
                                               "WaterTraining", "SparkTraining"}}))
            << ::testing::PrintToString(s.run.Log());
        auto* canvas = s.run.GetWorld().FindComponent<SelectTestCanvas>();
        ASSERT_NE(canvas, nullptr);
        // For Training_ the mode is "Training" and the zone is empty, which still leaves the
        // trailing underscore.
        EXPECT_EQ(canvas->mode + "_" + canvas->zone, c.scene);
        const TestData& catalogue = *s.run.GetWorld().FindComponent<TestData>();
        // Neighbouring tests of one difficulty collapse into one entry: Easy, Easy, Medium gives
        // Easy, Medium. The catalogue must keep a difficulty's tests together, or that difficulty
        // would be expected twice.
        std::vector<std::string> expected, listed;
        for (const vx::Test* t : catalogue.GetTests(canvas->mode, canvas->zone))
            if (expected.empty() || expected.back() != t->difficulty) expected.push_back(t->difficulty);
        for (TestsGroup* g : s.run.GetWorld().FindComponents<TestsGroup>(true))
            listed.push_back(g->difficulty);
        EXPECT_EQ(listed, expected);
        // Variants are passed over, and so are groups whose button container is still off.
        for (const vx::Test* t : catalogue.GetTests(canvas->mode, canvas->zone))
            if (!t->IsVariant() && Group(s.run, t->difficulty)->testButtons->ActiveInHierarchy()) {
                EXPECT_NE(s.Button(t->Name()), nullptr) << t->Name();
            }
        EXPECT_EQ(s.run.GetWorld().FindComponent<BackButton>()->sceneName, c.back);
        EXPECT_EQ(s.Sounds().musicPlayer->Clip(), s.Sounds().musMenu);
        EXPECT_TRUE(s.run.Control("OptionsButton"));
    }
}

} // namespace
} // namespace vx::test
