// A training level behind the camera panel, drawn by the headless backend in
// landscape and portrait, with the grid on: the panel's graphics lie behind the
// tiles and the view stays inside the play area. The pictures are written to
// the temporary folder for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/ui/scroll/ScrollPanel.h"
#include "tests/ui/scroll/ScrollFixture.h"

namespace vx::test {
namespace {

struct Shot {
    const char* test;  // the group colour comes from it
    const char* level; // a level file of the game
    int width, height;
    float cameraSize; // 0: as the level file frames it
};

class ScrollPanelScreenshotTest : public ::testing::TestWithParam<Shot> {};

TEST_P(ScrollPanelScreenshotTest, ALevelBehindThePanel_isDrawnInsideThePlayArea) {
    const Shot shot = GetParam();
    TempContent content;
    std::ifstream in(FindContentRoot(nullptr) / "levels" / shot.level);
    std::stringstream level;
    level << in.rdbuf();
    const auto levelFile = LevelHarness::WriteScrollContent(content, level.str());

    EngineConfig config;
    config.contentRoot = content.Root();
    config.screenWidth = shot.width, config.screenHeight = shot.height;
    Engine engine(config);
    engine.Log().SetEcho(false);
    SdlHeadlessBackend backend;
    BackendConfig screen;
    screen.width = shot.width, screen.height = shot.height;
    ASSERT_TRUE(backend.Open(engine, screen));
    InstallUi(engine);
    LevelSceneSource::InstallFile(engine, shot.test, levelFile);
    ASSERT_TRUE(engine.Scenes().LoadScene(shot.test));
    backend.Run(engine, 1);
    World& world = engine.GetWorld();
    auto* temp = world.FindComponent<TempData>();
    auto* tests = world.FindComponent<TestData>();
    auto* save = world.FindComponent<SaveData>();
    ASSERT_TRUE(temp && tests && save);
    temp->currentTest = tests->GetTest(shot.test);
    save->SetOption("ViewGrid", true, false);
    ASSERT_TRUE(engine.Scenes().LoadScene(shot.test));
    backend.Run(engine, 2);

    auto* panel = world.FindComponent<ScrollPanel>();
    Camera* camera = Camera::Main(world);
    ASSERT_TRUE(panel && camera);
    if (shot.cameraSize > 0) {
        camera->orthographicSize = shot.cameraSize;
        panel->SetCameraPosition(camera->Object().transform.Position().XY());
    }
    backend.Run(engine, 3);
    EXPECT_TRUE(panel->grid && panel->grid->Enabled());

    // The view's edges stay inside the play area wherever it is larger than the view.
    const CellBounds b = panel->levelBounds;
    const Vec2 half = camera->HalfExtents(), at = camera->Object().transform.Position().XY();
    if (2 * half.x <= static_cast<float>(b.Width() - 3)) {
        EXPECT_GE(at.x - half.x, static_cast<float>(b.X() + 1) - 1e-3f);
        EXPECT_LE(at.x + half.x, static_cast<float>(b.XMax() - 2) + 1e-3f);
    }
    if (2 * half.y <= static_cast<float>(b.Height() - 3)) {
        EXPECT_GE(at.y - half.y, static_cast<float>(b.Y() + 1) - 1e-3f);
        EXPECT_LE(at.y + half.y, static_cast<float>(b.YMax() - 2) + 1e-3f);
    }

    const std::string file = (std::filesystem::temp_directory_path() /
                              ("vornex-scroll_" + std::string(shot.test) + "_" + std::to_string(shot.width) +
                               "x" + std::to_string(shot.height) + ".png"))
                                 .string();
    EXPECT_TRUE(backend.Screenshot(file));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ScrollPanelScreenshotTest,
    testing::Values(Shot{"Training__Basic_4", "Training__Basic_4.json", 1920, 1080, 0},
                    Shot{"Training__Basic_4", "Training__Basic_4.json", 1080, 1920, 0},
                    Shot{"XTests_Aquatic_Easy_1", "Training__Basic_2.json", 1920, 1080, 3},
                    Shot{"XTests_Unstable_Easy_1", "Training__Basic_5.json", 1080, 1920, 3.5f}),
    [](const testing::TestParamInfo<Shot>& info) {
        return std::string(info.param.test) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

} // namespace
} // namespace vx::test
