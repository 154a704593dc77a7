/*
 * Builds a small upgrade bar by hand, without a level file or the shipped templates, and checks
 * which toggles show, which react and what the bar reports as selected. The upgrade counts on the
 * Level component are the shared state: Build sets them, the toggles take their look from them,
 * and a tap changes what BlueprintSelected returns, with -1 for nothing. Each test calls Build and
 * then runs one frame before it looks at the toggles.
 */
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/world/Animator.h"
#include "engine/world/AnimatorController.h"
#include "engine/world/AnimatorControllerReader.h"
#include "game/level/controller/Level.h"
#include "game/ui/bars/BlueprintToggle.h"
#include "game/ui/bars/BlueprintToggles.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

// An upgrade-mode bar on a level's canvas: regular toggles for upgrades 0 and
// 1 and the special toggle, in one exclusive group, driven by taps.
class BlueprintToggleTest : public UiFixture {
protected:
    // The entries of counts belong to toggles 0 and 1, and special is the count for toggle 2.
    // Toggles are appended to the list, so it must be empty before another call.
    void Build(std::vector<int> counts, int special) {
        SceneObject* root = GetWorld().CreateObject("Level");
        level = root->AddComponent<Level>();
        level->upgradeCounts = std::move(counts);
        level->specialUpgradeCount = special;
        SceneObject* canvas = GetWorld().CreateObject("Canvas", root);
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        SceneObject& barObject = MakeRect(*canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 200})->Object();
        bar = barObject.AddComponent<BlueprintToggles>();
        auto* group = barObject.AddComponent<ToggleGroup>();
        // The group may have no toggle on. The tests depend on this, since nothing is selected
        // before the first tap or after the last conversion is used up.
        group->SetAllowSwitchOff(true);
        AnimatorControllerReader reader(GetEngine().Assets(), "icon");
        // One controller shared by the three icons. It has the parameters but just one state and
        // no transitions, so the tests read the "unused" parameter and not a state name.
        auto controller = std::make_shared<AnimatorController>();
        EXPECT_TRUE(reader.Read(Json::parse(R"({"kind": "animator", "version": 1,
            "parameters": {"active": "bool", "unused": "bool", "selected": "bool"},
            "states": [{"name": "Idle", "frames": []}], "transitions": []})"),
                                *controller))
            << (reader.Errors().empty() ? "" : reader.Errors()[0]);
        for (int i = 0; i < 3; ++i)
            toggles.push_back(MakeToggle(barObject, i, *group, controller));
    }
    BlueprintToggle* MakeToggle(SceneObject& barObject, int i, ToggleGroup& group,
                                std::shared_ptr<const AnimatorController> controller) {
        // The toggles start at x = 50, 250 and 450 and are 150 wide, which leaves gaps of 50, so a
        // tap on the middle of one cannot hit its neighbour.
        RectTransform* r = MakeRect(barObject, "Toggle" + std::to_string(i), {0, 0}, {0, 0}, {0, 0},
                                    {200.0f * i + 50, 50}, {150, 150});
        SceneObject& o = r->Object();
        o.SetActive(false); // the fields are set before it wakes
        o.AddComponent<Image>();
        auto* toggle = o.AddComponent<Toggle>();
        toggle->SetGroup(&group);
        auto* t = o.AddComponent<BlueprintToggle>();
        t->glowImage = MakeRect(o, "Glow")->Object().AddComponent<Image>();
        SceneObject& icon = MakeRect(o, "Icon")->Object();
        t->iconImage = icon.AddComponent<Image>();
        icon.AddComponent<Animator>()->controller = std::move(controller);
        t->countImage = MakeRect(o, "Count")->Object().AddComponent<Image>();
        t->upgradeIndex = i;
        // For the special toggle the index 2 set above is only a placeholder: after the first
        // frame it has to equal the level's specialUpgradeIndex.
        t->specialUpgrade = i == 2;
        o.SetActive(true);
        return t;
    }
    void TapToggle(int i) {
        Vec2 c[4];
        toggles[static_cast<std::size_t>(i)]->GetComponent<RectTransform>()->ScreenCorners(c);
        // The middle of the toggle, halfway between two opposite corners.
        Tap((c[0] + c[2]) * 0.5f);
    }
    bool Shown(int i) { return toggles[static_cast<std::size_t>(i)]->Object().ActiveSelf(); }
    Toggle& ToggleOf(int i) { return *toggles[static_cast<std::size_t>(i)]->toggle; }
    float CountGrey(int i) { return toggles[static_cast<std::size_t>(i)]->countImage->GetColor().r; }

    Level* level = nullptr;
    BlueprintToggles* bar = nullptr;
    std::vector<BlueprintToggle*> toggles;
};

TEST_F(BlueprintToggleTest, WhichTogglesShow_dependsOnTheSpecialUpgrade) {
    struct Case {
        int special;
        bool shown[3];
        bool live[3];
    };
    // Upgrade 1 has a count of 0 in both rounds. With a special upgrade left its toggle is hidden;
    // without one it is shown but dead, and the special toggle is hidden instead.
    for (Case c : {Case{1, {true, false, true}, {true, false, true}},
                   Case{0, {true, true, false}, {true, false, false}}}) {
        SCOPED_TRACE(c.special);
        Build({2, 0}, c.special);
        Driver().Frame();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Shown(i), c.shown[i]);
            // Whether a hidden toggle could be used is left open; live counts only for those
            // shown.
            if (c.shown[i]) {
                EXPECT_EQ(ToggleOf(i).Interactable(), c.live[i]);
            }
        }
        if (c.shown[1]) { // greyed, and never reacts
            EXPECT_FLOAT_EQ(CountGrey(1), 0.5f);
            EXPECT_TRUE(toggles[1]->iconAnimator->GetBool("unused"));
            TapToggle(1);
            EXPECT_EQ(bar->BlueprintSelected(), -1);
        }
        if (c.shown[2]) {
            EXPECT_EQ(toggles[2]->upgradeIndex, level->specialUpgradeIndex);
        }
        // The canvas and the bar are below the level and go with it, so the next round starts from
        // an empty scene. The list is cleared because its pointers no longer lead to anything.
        GetWorld().RemoveNow(&level->Object());
        toggles.clear();
    }
}

TEST_F(BlueprintToggleTest, SelectingThenUsingUpTheLastConversion_switchesTheToggleOffForGood) {
    // Upgrade 0 has a single conversion, so one use spends it, while upgrade 1 keeps 3 and can
    // still be chosen at the end.
    Build({1, 3}, 0);
    Driver().Frame();
    EXPECT_EQ(bar->BlueprintSelected(), -1);
    TapToggle(0);
    EXPECT_EQ(bar->BlueprintSelected(), 0);
    EXPECT_TRUE(toggles[0]->glowImage->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(CountGrey(0), 1);
    level->upgradeCounts[0] = 0; // the conversion used it up
    // The count was changed directly on the level, so the bar is told to read it again.
    bar->Refresh();
    EXPECT_EQ(bar->BlueprintSelected(), -1);
    EXPECT_FALSE(ToggleOf(0).Interactable());
    EXPECT_FALSE(ToggleOf(0).IsOn());
    EXPECT_FALSE(toggles[0]->glowImage->Object().ActiveSelf());
    // A toggle used up during play is a lighter grey, 0.75, than the 0.5 of one that had nothing
    // from the start.
    EXPECT_FLOAT_EQ(CountGrey(0), 0.75f);
    TapToggle(1);
    EXPECT_EQ(bar->BlueprintSelected(), 1);
}

TEST_F(BlueprintToggleTest, SwitchedOnWhileOutOfFocus_doesNotCountAsSelected) {
    Build({1, 1}, 0);
    Driver().Frame();
    // Set after the first frame, so the toggle is already live and only the lost focus keeps the
    // tap from counting as a selection.
    level->outOfFocus = true;
    TapToggle(1);
    EXPECT_EQ(bar->BlueprintSelected(), -1);
}

} // namespace
} // namespace vx::test
