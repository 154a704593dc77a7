// The level's devices besides exits and elevators: water jets, bubbles, lamps.

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Lamp.h"
#include "game/level/effects/Bubble.h"
#include "game/level/effects/Explosion.h"
#include "game/level/effects/WaterJet.h"
#include "game/level/interfaces/BoolOptions.h"
#include "game/progress/SaveData.h"
#include "game/progress/Test.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// A water column at x = 2 from y = 1 to y = 3, a breakable block in its top cell.
const std::vector<std::string> POOL = {"#####", "#G  #", "# B #", "#   #", "#   #", "#####"};
// Rows run from the top down, so the last string is y = 0 and the three marked rows are y = 3, 2
// and 1. The open cell at y = 4 holds no water, which makes y = 3 the top of the column.
const std::vector<std::string> POOL_WATER = {".....", ".....", "..~..", "..~..", "..~..", "....."};

// Puts a template's object into the running level and hands back its T. Without a parent it goes
// under the tile map's object, so the cell numbers serve directly as its position. The result is
// null both when nothing was made and when the made object has no T.
template <class T>
T* Make(LevelHarness& level, const char* templatePath, Vec2i cell, SceneObject* parent = nullptr) {
    auto t = level.GetEngine().Assets().Load<Template>(templatePath);
    if (!parent) parent = &level.GetLevel().tiles->Object();
    SceneObject* made = t->Instantiate(level.GetEngine(), parent,
                                       Vec3(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    return made ? made->GetComponent<T>() : nullptr;
}

TEST(Device, WaterJet_underBreakableBlockInWater_risesBreaksItAndDisappears) {
    LevelHarness level(Map(POOL, POOL_WATER));
    WaterJet* jet = Make<WaterJet>(level, "prefabs/level/WaterJet", {2, 1});
    ASSERT_NE(jet, nullptr);
    // The jet removes itself during the test, so its end is read from the Ref, which turns false
    // then; the raw pointer must not be used after that.
    const Ref<WaterJet> ref(jet);
    Tilemap& tiles = *level.GetLevel().tiles;
    ASSERT_TRUE(tiles.HasTile({2, 3}));
    // 2000 steps make 40 s here, so a step is 0.02 s and the jet rises 0.08 cells in it: 13 steps
    // give 1.04 cells, just into y = 2 and still below the block.
    level.Steps(13); // one cell at 4 cells per second
    EXPECT_TRUE(ref);
    EXPECT_EQ(LevelHarness::CellOf(*jet), Vec2i(2, 2));
    level.StepsUntil([&] { return !ref; }, 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tiles.HasTile({2, 3}));
    const auto effects = level.GetEngine().GetWorld().FindComponents<Explosion>();
    // Has to stop the test on failure, because effects[0] is read next.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(LevelHarness::CellOf(*effects[0]), Vec2i(2, 3));
    EXPECT_EQ(level.Sounds().Count("blueprintExplode"), 1);
}

TEST(Device, WaterJet_reachingTheSurface_disappearsWithoutBreakingAnything) {
    LevelHarness level(Map({"#####", "#G  #", "#   #", "#   #", "#   #", "#####"}, POOL_WATER));
    const Ref<WaterJet> jet(Make<WaterJet>(level, "prefabs/level/WaterJet", {2, 1}));
    // From y = 1 to the open cell at y = 4 is three cells of 12.5 steps, about 38 steps, so a
    // limit of 100 leaves ample room.
    level.StepsUntil([&] { return !jet; }, 100);
    EXPECT_FALSE(jet);
    EXPECT_EQ(level.Sounds().Count("blueprintExplode"), 0);
    EXPECT_TRUE(level.GetEngine().GetWorld().FindComponents<Explosion>().empty());
}

TEST(Device, Bubble_risingThroughWater_burstsAtTheSurfaceAndRemovesItself) {
    LevelHarness level(Map({"#####", "#G  #", "#   #", "#   #", "#   #", "#####"}, POOL_WATER));
    Bubble* bubble = Make<Bubble>(level, "prefabs/level/Bubble", {2, 1});
    const Ref<Bubble> ref(bubble);
    int highest = 1;
    level.StepsUntil(
        [&] {
            // The Ref is tested first because this also runs after the step in which the bubble
            // may have gone. The highest cell is kept along the way, so an overshoot above y = 3
            // would show as well.
            if (ref) highest = std::max(highest, LevelHarness::CellOf(*ref).y);
            return !ref || !ref->ready;
        },
        400);
    // Guards the raw pointer read below: the wait also ends when the bubble is already gone.
    ASSERT_TRUE(ref);
    EXPECT_EQ(highest, 3);
    EXPECT_FALSE(bubble->moving);
    // Three frames at 12 per second last 0.25 s, or 12.5 steps, so 30 steps are enough for the
    // removal too.
    level.Steps(30); // the burst animation: three frames at 12 per second
    EXPECT_FALSE(ref);
}

// A level with one lamp whose zone and flicker option the test chooses. The lamp is made last,
// once the zone, the options and the options panel are in place for it to find.
struct LampLevel : LevelHarness {
    explicit LampLevel(bool disableFlickering, const char* zone = "Primary")
        : LevelHarness(Map({"#####", "#G  #", "#   #", "#####"})) {
        GetLevel().test = Test("XTests", zone, "Easy", 1, 0, "");
        World& world = GetEngine().GetWorld();
        SceneObject* data = world.FindWithTag("GameData"); // the level scene's own game data
        // Reuses the tagged object if the scene has one; a second object with the same tag would
        // leave it open which of the two a lookup by tag returns.
        if (!data) {
            data = world.CreateObject("GameData");
            data->tag = "GameData";
        }
        options = data->AddComponent<RecordingBoolOptions>();
        options->disableFlickering = disableFlickering;
        SceneObject* panelObject = world.CreateObject("OptionsCanvas");
        panelObject->tag = "OptionsCanvas";
        panel = panelObject->AddComponent<RecordingOptionsListeners>();
        lamp = Make<Lamp>(*this, "prefabs/level/Lamp", {2, 2});
    }
    /// Frames in which the glow was out, over `frames` frames.
    int DarkFrames(int frames) {
        // Counts dark frames, not outages: the glow is sampled once after each step, so an outage
        // of three frames would add three.
        int dark = 0;
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            if (!lamp->glow->Enabled()) ++dark;
        }
        return dark;
    }
    RecordingBoolOptions* options;
    RecordingOptionsListeners* panel;
    Lamp* lamp;
};

TEST(Device, Lamp_flickerDisabled_glowsSteadily) {
    LampLevel level(true);
    // 1000 frames are 20 s, twice the longest gap of 10 s between outages, so a lamp that ignored
    // the option would be caught.
    EXPECT_EQ(level.DarkFrames(1000), 0);
}

// In the game nothing but the save holds the option: the lamp reads the
// player's "DisableFlickering" from the save data itself.
TEST(Device, Lamp_savesOwnOption_steadyWhenOn_flickersWhenOff) {
    for (const bool steady : {true, false}) {
        SCOPED_TRACE(steady ? "option on" : "option off");
        LevelHarness level(Map({"#####", "#G  #", "#   #", "#####"}));
        SceneObject* data = level.GetEngine().GetWorld().FindWithTag("GameData");
        ASSERT_NE(data, nullptr);
        SaveData* save = data->GetComponent<SaveData>();
        ASSERT_NE(save, nullptr);
        // With no BoolOptions component on the object, the value can come only from the save,
        // which is the path under test.
        ASSERT_EQ(data->GetComponent<BoolOptions>(), nullptr);
        // Stored before the lamp is made, so the lamp meets the chosen value from its first frame
        // on.
        save->SetOption("DisableFlickering", steady, false);
        Lamp* lamp = Make<Lamp>(level, "prefabs/level/Lamp", {2, 2});
        int dark = 0;
        for (int i = 0; i < 2000; ++i) {
            level.Steps(1);
            if (!lamp->glow->Enabled()) ++dark;
        }
        if (steady)
            EXPECT_EQ(dark, 0);
        else
            EXPECT_GE(dark, 4);
    }
}

TEST(Device, Lamp_flickering_goesOutForSingleFramesNowAndThen) {
    LampLevel level(false);
    EXPECT_FALSE(level.lamp->highFlicker);
    // Outside the zone "Unstable" it goes out every 1 to 10 s: in 40 s at least 4 times.
    const int dark = level.DarkFrames(2000);
    EXPECT_GE(dark, 4);
    // With gaps of at least 1 s, 40 s hold some 40 outages at most; staying within that also shows
    // that each outage is about one frame long.
    EXPECT_LE(dark, 40);
}

TEST(Device, Lamp_inUnstableZone_flickersOften) {
    LampLevel level(false, "Unstable");
    const int dark = level.DarkFrames(2000);
    EXPECT_TRUE(level.lamp->highFlicker);
    // Every 0.1 to 2 s (about one second apart): some 40 times in 40 s.
    EXPECT_GE(dark, 20);
    // The shortest gap, 0.1 s, would give 40 / 0.1 = 400 outages.
    EXPECT_LE(dark, 400);
}

TEST(Device, Lamp_optionChangedWhileDark_relightsAndStaysSteady) {
    LampLevel level(false);
    level.StepsUntil([&] { return !level.lamp->glow->Enabled(); }, 1000);
    ASSERT_FALSE(level.lamp->glow->Enabled());
    level.options->disableFlickering = true;
    // No step runs between this call and the next check, so the lamp has to relight within Confirm
    // itself and not at its next update.
    level.panel->Confirm();
    EXPECT_TRUE(level.lamp->glow->Enabled());
    EXPECT_EQ(level.DarkFrames(1000), 0);
}

TEST(Device, LevelTemplates_everyOne_buildsWithItsAnimationsAndPicturesWithoutComplaint) {
    LevelHarness level(Map({"#####", "#G  #", "#   #", "#####"}));
    // Starts from a level without problems, so that later messages point to the templates. The
    // streamed front() is evaluated only on failure, when the list has an entry.
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    for (const char* name : {"Blueprint", "Generator", "Exit", "Spark", "SettleMarker", "Wreck", "Splash",
                             "Explosion", "Elevator", "WaterJet", "Bubble", "BubbleSpawn", "Lamp"}) {
        const std::string path = std::string("prefabs/level/") + name;
        // Asking for the base type Component lets one call serve every template, whatever its own
        // class is.
        EXPECT_NE(Make<Component>(level, path.c_str(), {2, 2}), nullptr) << path;
    }
    // Lets the new objects run for two frames before the log is read, so complaints from their
    // first updates count as well.
    level.Steps(2);
    const auto& messages = level.GetEngine().Log().Messages();
    EXPECT_TRUE(messages.empty()) << messages.front();
}

} // namespace
} // namespace vx::test
