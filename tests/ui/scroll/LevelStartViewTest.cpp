// Every shipped level, as it starts on screens of either orientation: each
// generator and each exit is on screen and clear of the toolbar and the
// selection bar. New level files are picked up as they are added.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Keyboard.h"
#include "engine/world/Camera.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "tests/support/GameRun.h"

namespace vx::test {
namespace {

struct Box {
    float x0, y0, x1, y1; // screen pixels
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::vector<std::filesystem::path> ShippedLevels() {
    std::vector<std::filesystem::path> files;
    const auto levels = FindContentRoot(nullptr) / "levels";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(levels))
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().parent_path().filename() != "template")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

/// The screen box of a generator or an exit: its cell and the generator's top
/// or the exit's sign above it (six tenths of a cell), as placed in the world.
Box OnScreen(const Camera& camera, const SceneObject& object) {
    const Vec3 at = object.transform.Position();
    const Vec3 a = camera.WorldToScreenPoint({at.x, at.y, 0}), b = camera.WorldToScreenPoint({at.x + 1, at.y + 1.6f, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box OnScreen(const SceneObject& bar) {
    Vec2 c[4];
    bar.GetComponent<RectTransform>()->ScreenCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

/// Every generator and exit of the level on screen lies on the screen and under no bar.
void ExpectGeneratorsAndExitsClearOfTheBars(GameRun& game, int width, int height) {
    Level* level = game.Find<Level>();
    const Camera* camera = Camera::Main(game.GetWorld());
    ASSERT_TRUE(level && camera);
    std::vector<const SceneObject*> shown;
    for (const Generator* g : level->tiles->Object().GetComponentsInChildren<Generator>())
        shown.push_back(&g->Object());
    for (const Exit* e : level->tiles->Object().GetComponentsInChildren<Exit>())
        shown.push_back(&e->Object());
    ASSERT_GE(shown.size(), 2u) << "a generator and an exit at least";
    std::vector<Box> bars;
    for (const Ref<SceneObject>& bar :
         {level->toolbar, level->blueprintToggles, level->blueprintButtons, level->commandButtons})
        if (bar && bar->ActiveInHierarchy()) bars.push_back(OnScreen(*bar));
    ASSERT_GE(bars.size(), 2u) << "the toolbar and a selection bar";
    for (const SceneObject* object : shown) {
        const Box box = OnScreen(*camera, *object);
        EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= width && box.y1 <= height)
            << object->name << " is not on screen: " << box.x0 << ".." << box.x1 << " x " << box.y0 << ".."
            << box.y1;
        for (const Box& bar : bars)
            EXPECT_FALSE(box.Overlaps(bar)) << object->name << " lies under a bar at " << bar.x0 << ".." << bar.x1
                                            << " x " << bar.y0 << ".." << bar.y1;
    }
}

class LevelStartView : public ::testing::TestWithParam<std::pair<int, int>> {};

// One game per screen size; each level is entered as a test button enters it
// (a level file as the test it stands in for), and looked at once it plays.
TEST_P(LevelStartView, EveryShippedLevel_generatorsAndExitsOnScreenClearOfTheBars) {
    const auto [width, height] = GetParam();
    const auto levels = ShippedLevels();
    ASSERT_GE(levels.size(), 5u);
    GameRun game(width, height);
    ASSERT_TRUE(game.Start("Training__Basic_1"));
    for (const auto& file : levels) {
        SCOPED_TRACE(file.filename().string());
        const bool catalogue = file.parent_path().filename() == "levels";
        const std::string scene = catalogue ? file.stem().string() : "XTests_Primary_Easy_1";
        if (!catalogue) LevelSceneSource::InstallFile(game.GetEngine(), scene, file);
        ASSERT_TRUE(game.Enter(scene)) << ::testing::PrintToString(game.GetEngine().Log().Messages());
        game.Driver().Frames(2);
        ExpectGeneratorsAndExitsClearOfTheBars(game, width, height);
    }
}

// Turning the screen upright and back frames the level again as it would start
// on that screen, wherever the player had zoomed.
TEST(LevelTurnedScreen, UprightAndBack_generatorsAndExitsStayClearOfTheBars) {
    // Training 4 and 5 start closer than the whole level in landscape.
    for (const auto& [test, zoom] : {std::pair{"Training__Basic_4", Key::PLUS}, std::pair{"Training__Basic_4", Key::MINUS},
                                    std::pair{"Training__Basic_5", Key::PLUS}}) {
        SCOPED_TRACE(std::string(test) + (zoom == Key::PLUS ? ", zoomed in" : ", zoomed out"));
        GameRun game(1920, 1080);
        ASSERT_TRUE(game.Start(test));
        game.Press(zoom);
        for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1080, 1920}}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            game.GetEngine().GetInput().SetScreenSize(width, height);
            game.Driver().Frames(3);
            ExpectGeneratorsAndExitsClearOfTheBars(game, width, height);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelStartView,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{1280, 720},
                                           std::pair{2400, 1080}));

} // namespace
} // namespace vx::test
