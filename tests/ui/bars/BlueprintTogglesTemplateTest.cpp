/*
 * Loads the bar from the content folder into a headless engine and plays it through one sequence
 * in a single world. Upgrade counts and touches go in, and sprites, animator states and the
 * strip's height are read back. The steps build on each other: the tap needs the laid-out bar, and
 * the portrait check reuses the bar the tap has already changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Template.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Animator.h"
#include "game/level/controller/Level.h"
#include "game/ui/bars/BlueprintToggle.h"
#include "game/ui/bars/BlueprintToggles.h"
#include "game/ui/bars/ControlsStrip.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

// The shipped bar template on a level's canvas with bridges 2, explosives 0
// and hovers 12: the icons' state machines follow the toggles, the counts show
// their badges, and a tap on the bridge toggle chooses the bridge.
TEST(BlueprintTogglesTemplate, OnALevel_showsCountsAndStatesAndSelectsByTap) {
    HeadlessDriver::Options o;
    o.contentRoot = FindContentRoot(nullptr);
    o.width = 1920, o.height = 1080;
    HeadlessDriver driver(o);
    Engine& engine = driver.GetEngine();
    engine.GetInput().SetScreenSize(o.width, o.height);
    engine.Provide<FontService>(std::make_unique<FakeFont>());
    InstallUi(engine);
    SceneObject* root = driver.GetWorld().CreateObject("Level");
    Level* level = root->AddComponent<Level>();
    // Entries line up with the toggles by index: 2 belongs to toggles[0], 0 to toggles[1] and 12
    // to toggles[2].
    level->upgradeCounts = {2, 0, 12, 0, 0, 0};
    SceneObject* canvas = driver.GetWorld().CreateObject("Canvas", root);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto bar = engine.Assets().Load<Template>("prefabs/ui/BlueprintToggles");
    ASSERT_TRUE(bar);
    SceneObject* made = bar->Instantiate(engine, canvas);
    ASSERT_NE(made, nullptr);
    auto* toggles = made->GetComponent<BlueprintToggles>();
    ASSERT_NE(toggles, nullptr);
    driver.Frames(2);
    ASSERT_EQ(toggles->toggles.size(), 6u); // no special upgrade: its toggle is hidden
    // Sprites 0 to 9 stand for the exact counts and index 10 for anything above, so a count of 2
    // takes sprite 2 while 12 takes sprite 10.
    ASSERT_EQ(toggles->countSprites.size(), 11u);
    BlueprintToggle& bridge = *toggles->toggles[0];
    EXPECT_EQ(bridge.countImage->GetSprite(), toggles->countSprites[2]);
    EXPECT_EQ(toggles->toggles[2]->countImage->GetSprite(), toggles->countSprites[10]); // "9+"
    EXPECT_EQ(bridge.iconAnimator->CurrentStateName(), "Active");
    EXPECT_EQ(toggles->toggles[1]->iconAnimator->CurrentStateName(), "Unused");

    Vec2 c[4];
    bridge.GetComponent<RectTransform>()->ScreenCorners(c);
    // Corners 0 and 2 are diagonally opposite, so half their sum is the toggle's centre.
    const Vec2 at = (c[0] + c[2]) * 0.5f;
    // Press and release go into separate frames at the same point, so that together they read as a
    // tap.
    driver.SetTouches({{0, TouchPhase::BEGAN, at, {}}});
    driver.Frame();
    driver.SetTouches({{0, TouchPhase::ENDED, at, {}}});
    driver.Frames(2);
    EXPECT_EQ(toggles->BlueprintSelected(), 0);
    EXPECT_EQ(bridge.iconAnimator->CurrentStateName(), "Selected");
    EXPECT_TRUE(bridge.glowImage->Object().ActiveSelf());

    // Turned to portrait: the strip takes its portrait height.
    auto* strip = made->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(strip->Rect().height, 176);
    engine.GetInput().SetScreenSize(1080, 1920);
    // No frame runs after the size change, so the new height has to come from this call.
    toggles->ResetPositions();
    EXPECT_FLOAT_EQ(strip->Rect().height, 196);
}

} // namespace
} // namespace vx::test
