#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Animator.h"
#include "game/level/controller/Level.h"
#include "game/ui/bars/BlueprintToggle.h"
#include "game/ui/bars/BlueprintToggles.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// The shipped upgrade bar on a level file with bridges 0 and explosives 2:
// with a special upgrade left, the spent regular toggles are not shown at all;
// without one, the special toggle is hidden and the spent regular toggles show
// greyed and never react to a tap.
TEST(BlueprintTogglesLevel, WhichTogglesShow_followTheSpecialUpgradeCount) {
    struct Case {
        int special;
        bool bridgeShown, specialShown;
    };
    for (const Case& c : {Case{1, false, true}, Case{0, true, false}}) {
        SCOPED_TRACE(c.special);
        LevelHarness run(RealBars{}, R"({"kind": "level", "version": 1, "controls": "upgrade",
            "upgrades": {"explosive": 2}, "special": {"kind": "unstable2", "count": )" +
                     std::to_string(c.special) + R"(}, "tiles": ["#####", "#G.E#", "#####"]})");
        ASSERT_TRUE(run.Loaded()) << (run.Problems().empty() ? "" : run.Problems()[0]);
        run.Steps(2);
        auto* bar = run.Find<BlueprintToggles>();
        ASSERT_NE(bar, nullptr);
        auto toggleNamed = [&](const char* name) {
            return bar->Object().FindChild(name)->GetComponent<BlueprintToggle>();
        };
        BlueprintToggle* bridge = toggleNamed("Bridge");
        BlueprintToggle* explosive = toggleNamed("Explosive");
        BlueprintToggle* special = toggleNamed("Special");
        EXPECT_EQ(bridge->Object().ActiveSelf(), c.bridgeShown);
        EXPECT_EQ(special->Object().ActiveSelf(), c.specialShown);
        EXPECT_TRUE(explosive->toggle->Interactable());
        if (c.specialShown) {
            EXPECT_EQ(special->upgradeIndex, 7); // unstable2
            run.Tap(*special);
            EXPECT_EQ(bar->BlueprintSelected(), 7);
        }
        if (c.bridgeShown) {
            EXPECT_FALSE(bridge->toggle->Interactable());
            EXPECT_FLOAT_EQ(bridge->countImage->GetColor().r, 0.5f);
            EXPECT_EQ(bridge->iconAnimator->CurrentStateName(), "Unused");
            run.Tap(*bridge);
            EXPECT_EQ(bar->BlueprintSelected(), -1);
            EXPECT_TRUE(run.Sounds().overlays.empty());
        }
    }
}

} // namespace
} // namespace vx::test
