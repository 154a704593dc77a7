// The camera panel's template in a level: its collider, graphics and border
// strips sized from the tile bounds, the background colour of each test group,
// the grid and glide options as the options panel applies them, and touches on
// objects in front of it going to those objects.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/core/World.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/controller/Level.h"
#include "game/progress/SaveData.h"
#include "game/services/OptionsCanvas.h"
#include "game/ui/scroll/ScrollPanel.h"
#include "tests/ui/scroll/ScrollFixture.h"

namespace vx::test {
namespace {

constexpr float EPS = 1e-4f;

ScrollLevel Sized(int width, int height) {
    ScrollLevel l;
    l.tiles = WalledRows(width, height);
    return l;
}

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, EPS) << what;
    EXPECT_NEAR(actual.y, expected.y, EPS) << what;
}

struct SizeCase {
    int w, h;
    bool panelBeforeTiles;
};

TEST(ScrollPanelSizes, ColliderSpritesAndStripsComeFromTheTileBounds) {
    for (auto [w, h, panelFirst] : {SizeCase{30, 14, false}, SizeCase{14, 5, false}, SizeCase{17, 9, true}}) {
        ScrollLevel l = Sized(w, h);
        l.panelBeforeTiles = panelFirst;
        ScrollFixture f(l);
        f.Idle();
        ASSERT_TRUE(f.Loaded()) << f.Report();
        const ScrollPanel& panel = f.Panel();
        const std::string level = std::to_string(w) + "x" + std::to_string(h);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        EXPECT_EQ(panel.levelBounds.Width(), w);
        EXPECT_EQ(panel.levelBounds.Height(), h);
        // The level's first view (centred on the generator through the clamp)
        // shows the whole level, which is smaller than the view: at its centre.
        ExpectNear(f.CameraXY(), {fw / 2, fh / 2}, level + " first view");

        // The collider covers every cell.
        const BoxCollider2D* collider = panel.GetComponent<BoxCollider2D>();
        ASSERT_NE(collider, nullptr);
        ExpectNear(collider->offset, {fw / 2, fh / 2}, level + " collider offset");
        ExpectNear(collider->size, {fw, fh}, level + " collider size");

        // The scalable sprites cover the play area: the level less one cell at
        // its low edges and two at its high edges.
        ASSERT_EQ(panel.scalableSprites.size(), 2u);
        for (const Ref<SpriteRenderer>& s : panel.scalableSprites) {
            ASSERT_TRUE(s);
            const Vec3 at = s->Object().transform.Position();
            ExpectNear(at.XY(), {fw / 2 - 0.5f, fh / 2 - 0.5f}, level + " " + s->Object().name);
            EXPECT_EQ(at.z, 0);
            ExpectNear(s->size, {fw - 3, fh - 3}, level + " " + s->Object().name + " size");
        }

        // The strips, in their parent's space, and (as the template places their
        // parent at the centre of the cells) on the outer walls' middle lines.
        struct Strip {
            const Ref<SpriteRenderer>& renderer;
            Vec2 local, scale, world;
        };
        const Strip strips[] = {
            {panel.topBorderPanel, {0, (fh - 1) * 0.5f}, {fw, 2}, {fw / 2, fh - 0.5f}},
            {panel.leftBorderPanel, {(fw - 1) * -0.5f, 0}, {2, fh}, {0.5f, fh / 2}},
            {panel.rightBorderPanel, {(fw - 1) * 0.5f, 0}, {2, fh}, {fw - 0.5f, fh / 2}},
            {panel.bottomBorderPanel, {0, (fh - 1) * -0.5f}, {fw, 2}, {fw / 2, 0.5f}},
        };
        for (const Strip& s : strips) {
            ASSERT_TRUE(s.renderer);
            const Transform& t = s.renderer->Object().transform;
            const std::string name = level + " " + s.renderer->Object().name;
            ExpectNear(t.localPosition.XY(), s.local, name + " local position");
            ExpectNear(t.localScale, s.scale, name + " scale");
            ExpectNear(t.Position().XY(), s.world, name + " on the wall");
        }
    }
}

struct GroupCase {
    const char* test;
    int variant;
};
const GroupCase GROUPS[] = {
    {"XTests_Primary_Easy_1", ScrollPanel::DEFAULT_BG},
    {"QTests_Primary_Hard_3", ScrollPanel::DEFAULT_BG},
    {"Training__Basic_1", ScrollPanel::TRAINING_BG},
    {"ZSparkedTests__Experimental_2", ScrollPanel::TRAINING_BG},
    {"XTests_Unstable_Easy_1", ScrollPanel::UNSTABLE_BG},
    {"XTests_Secret_60_1", ScrollPanel::SECRET_BG},
    {"XTests_Aquatic_Easy_1", ScrollPanel::AQUATIC_BG},
    {"QTests_Aquatic_Medium_2", ScrollPanel::AQUATIC_BG},
};

TEST(ScrollPanelBackground, IsColouredByTheCurrentTestsGroup) {
    std::set<std::tuple<float, float, float>> colours;
    for (const GroupCase& g : GROUPS) {
        ScrollLevel l = Sized(16, 8);
        l.test = g.test;
        ScrollFixture f(l);
        ASSERT_TRUE(f.Loaded()) << g.test << ": " << f.Report();
        f.Idle();
        const ScrollPanel& panel = f.Panel();
        ASSERT_EQ(panel.bgVariants.size(), 5u);
        ASSERT_TRUE(panel.background);
        const Color c = panel.background->color;
        EXPECT_EQ(c, panel.bgVariants[static_cast<std::size_t>(g.variant)]) << g.test;
        colours.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(colours.size(), 5u) << "every group has a colour of its own";
}

TEST(ScrollPanelBackground, VariantOrder_zonesBeforeModes) {
    EXPECT_EQ(ScrollPanel::BackgroundVariant("Training", "Aquatic"), ScrollPanel::AQUATIC_BG);
    EXPECT_EQ(ScrollPanel::BackgroundVariant("ZSparkedTests", "Unstable"), ScrollPanel::UNSTABLE_BG);
    EXPECT_EQ(ScrollPanel::BackgroundVariant("Training", "Secret"), ScrollPanel::SECRET_BG);
    EXPECT_EQ(ScrollPanel::BackgroundVariant("XTests", "aquatic"), ScrollPanel::DEFAULT_BG);
}

TEST(ScrollPanelOptions, GridAndGlideFollowTheOptionsWhenTheyAreSaved) {
    ScrollLevel l = Sized(30, 14);
    l.viewGrid = false;
    l.inertialScroll = false;
    ScrollFixture f(l);
    ASSERT_TRUE(f.Loaded()) << f.Report();
    f.Idle();
    ScrollPanel& panel = f.Panel();
    ASSERT_TRUE(panel.grid);
    EXPECT_FALSE(panel.grid->Enabled());
    EXPECT_FALSE(panel.inertialScroll);

    // Stored but not yet confirmed: nothing changes.
    f.Save().SetOption("ViewGrid", true, false);
    f.Save().SetOption("InertialScroll", true, false);
    f.Idle();
    EXPECT_FALSE(panel.grid->Enabled());

    // The options panel calls its listeners after the player confirms.
    auto* options = f.GetEngine().GetWorld().FindComponent<OptionsCanvas>(true);
    ASSERT_NE(options, nullptr);
    options->CallListeners();
    EXPECT_TRUE(panel.grid->Enabled());
    EXPECT_TRUE(panel.inertialScroll);

    f.Save().SetOption("ViewGrid", false, false);
    options->CallListeners();
    EXPECT_FALSE(panel.grid->Enabled());
}

TEST(ScrollPanelTouches, AnObjectInFrontOfThePanelTakesItsTouch) {
    ScrollFixture f(Sized(40, 30));
    ASSERT_TRUE(f.Loaded()) << f.Report();
    f.Idle();
    f.GetCamera().orthographicSize = 5.5f;
    f.Panel().SetCameraPosition({20, 15});
    // A box at the level's plane (as a blueprint's), one cell, below the tiles.
    Level& level = f.GetLevel();
    SceneObject* box =
        f.GetEngine().GetWorld().CreateObject("Box", level.tiles ? &level.tiles->Object() : nullptr);
    box->transform.SetPosition({20, 15, 0});
    box->AddComponent<BoxCollider2D>()->offset = {0.5f, 0.5f};
    f.Idle();

    const Vec2 onBox = f.ScreenOf({20.5f, 15.5f});
    f.Finger(0, TouchPhase::BEGAN, onBox);
    EXPECT_FALSE(f.Panel().dragging) << "the panel took a touch meant for the object in front";
    f.Finger(0, TouchPhase::ENDED, onBox);

    f.Finger(0, TouchPhase::BEGAN, f.ScreenOf({17.5f, 15.5f}));
    EXPECT_TRUE(f.Panel().dragging);
}

} // namespace
} // namespace vx::test
