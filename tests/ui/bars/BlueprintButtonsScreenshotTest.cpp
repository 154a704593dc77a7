/*
 * Runs a level with the real bars on a rendering backend at four screen sizes, checks where the
 * buttons lie and saves pictures. Draw must come first in each test, because it creates the engine
 * and loads the scene that the other helpers and the tests use. No picture is compared with a
 * stored one; a test fails only on positions, button states or a picture that could not be saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/ui/bars/BlueprintButton.h"
#include "game/ui/bars/BlueprintButtons.h"
#include "game/ui/bars/CommandButton.h"
#include "game/ui/bars/CommandButtons.h"
#include "game/ui/bars/DiscardButton.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// The deploy and command bars drawn by the headless backend on a level, in
// landscape and portrait: every button lies on the screen, and the pictures
// are kept in the temporary folder to be looked at.
class BarsScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void Draw(const std::string& levelJson) {
        const auto [width, height] = GetParam();
        const std::filesystem::path file = LevelHarness::WriteBarsContent(content, levelJson);
        EngineConfig config;
        config.contentRoot = content.Root();
        config.screenWidth = width, config.screenHeight = height;
        engine = std::make_unique<Engine>(config);
        BackendConfig screen;
        screen.width = width, screen.height = height;
        // The backend is opened on the engine before the UI is installed and the scene loaded.
        ASSERT_TRUE(backend.Open(*engine, screen));
        InstallUi(*engine);
        LevelSceneSource::InstallFile(*engine, LevelHarness::BARS_SCENE, file);
        ASSERT_TRUE(engine->Scenes().LoadScene(LevelHarness::BARS_SCENE));
        // Lets the bars start up and take their places before their corners are read.
        backend.Run(*engine, 10);
    }
    void ExpectOnScreen(const Component& c) {
        const auto [width, height] = GetParam();
        Vec2 p[4];
        c.GetComponent<RectTransform>()->ScreenCorners(p);
        // Corner 0 is taken as the lowest and corner 2 as the highest, which holds for rectangles
        // that are not turned. The limits count as inside: on a screen 1080 wide, a right edge at
        // 1080 passes and one at 1081 fails.
        EXPECT_GE(p[0].x, 0) << c.Object().PathName();
        EXPECT_GE(p[0].y, 0) << c.Object().PathName();
        EXPECT_LE(p[2].x, width) << c.Object().PathName();
        EXPECT_LE(p[2].y, height) << c.Object().PathName();
    }
    void Shoot(const std::string& what) {
        const auto [width, height] = GetParam();
        // The size is part of the name, as in deploy_1920x1080, so the four runs of a test do not
        // overwrite each other's picture.
        const std::string name =
            "vornex-bars-" + what + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        EXPECT_TRUE(backend.Screenshot(std::filesystem::temp_directory_path() / name));
    }

    // Members are destroyed from the last to the first: the engine goes while the backend and the
    // content folder still exist.
    TempContent content;
    SdlHeadlessBackend backend;
    std::unique_ptr<Engine> engine;
};

TEST_P(BarsScreenshotTest, DeployBar_choosingAndWithABlueprintOut) {
    // The counts range from 0 to 12, so one picture shows spent buttons, ordinary counts and one
    // beyond the highest count sprite, which is 10.
    Draw(R"({"kind": "level", "version": 1, "controls": "deploy",
        "upgrades": {"bridge": 2, "explosive": 1, "hover": 0, "light": 12, "magnetic": 0, "turbo": 3},
        "tiles": ["##############", "#............#", "#G..........E#", "##############"]})");
    auto* bar = engine->GetWorld().FindComponent<BlueprintButtons>();
    ASSERT_NE(bar, nullptr);
    for (const Ref<BlueprintButton>& b : bar->buttons)
        ExpectOnScreen(*b);
    ExpectOnScreen(*bar->discardButton);
    for (const Ref<RectTransform>& p : bar->panelPointers)
        ExpectOnScreen(*p);
    Shoot("deploy");
    // Pressed directly instead of by a touch. The bridge starts at 2, so one is left after this
    // and discard can become available; with a count of 1 it would stay locked.
    bar->buttons[0]->button->Press();
    backend.Run(*engine, 150);
    // Makes sure the second picture really shows the bar with a blueprint out.
    ASSERT_TRUE(bar->discardButton->button->Interactable());
    Shoot("deploy-out");
}

TEST_P(BarsScreenshotTest, CommandBar_withTheSecurityBlueprintOut) {
    Draw(R"({"kind": "level", "version": 1, "controls": "command", "securityCommands": 4,
        "firstBlueprintDelay": 0.2,
        "tiles": ["##############", "#............#", "#G..........E#", "##############"]})");
    auto* bar = engine->GetWorld().FindComponent<CommandButtons>();
    ASSERT_NE(bar, nullptr);
    // Long enough for the first blueprint, delayed by 0.2 in the level, to come out before a
    // command is pressed.
    backend.Run(*engine, 100);
    ASSERT_EQ(bar->commands.size(), 4u);
    for (const Ref<CommandButton>& c : bar->commands)
        ExpectOnScreen(*c);
    bar->commands[1]->button->Press();
    // Gives the press time to show in the picture.
    backend.Run(*engine, 2);
    Shoot("command");
}

// Two aspect ratios, 16:9 and 20:9, each in landscape and portrait.
INSTANTIATE_TEST_SUITE_P(Orientations, BarsScreenshotTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{1080, 2400},
                                         std::pair{2400, 1080}));

} // namespace
} // namespace vx::test
