#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/menu/Gear.h"
#include "game/ui/menu/MenuCanvas.h"
#include "tests/support/HeadlessScreen.h"

namespace vx::test {
namespace {

// The menu test scene drawn by the headless backend, landscape and portrait:
// the gear with its three buttons and Back lie inside the screen, and so do
// the fail form and its button. The pictures are written beside the test run,
// never into the source tree, for a person to look at.
class MenuCanvasScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void ExpectOnScreen(const SceneObject& o) {
        const auto [width, height] = GetParam();
        Vec2 p[4];
        o.GetComponent<RectTransform>()->ScreenCorners(p);
        for (const Vec2& c : p) {
            EXPECT_GE(c.x, 0) << o.PathName();
            EXPECT_GE(c.y, 0) << o.PathName();
            EXPECT_LE(c.x, width) << o.PathName();
            EXPECT_LE(c.y, height) << o.PathName();
        }
    }
    std::string Shot(const std::string& what) {
        const auto [width, height] = GetParam();
        return (std::filesystem::temp_directory_path() /
                ("vornex-" + what + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
            .string();
    }

    SdlHeadlessBackend backend;
};

TEST_P(MenuCanvasScreenshotTest, GearMenuAndFailForm_lieOnScreen) {
    const auto [width, height] = GetParam();
    std::unique_ptr<Engine> engine = OpenHeadlessScreen(backend, width, height);
    ASSERT_NE(engine, nullptr);
    engine->Log().SetEcho(false);
    ASSERT_TRUE(engine->Scenes().LoadScene("MenuTest"));
    backend.Run(*engine, 60);
    MenuCanvas* menu = engine->GetWorld().FindComponent<MenuCanvas>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Object().ActiveInHierarchy());
    Gear* gear = menu->gear.Get();
    ASSERT_NE(gear, nullptr);
    EXPECT_FALSE(gear->Rotating());
    SceneObject& root = menu->Object();
    for (const char* path :
         {"Gear", "Gear/ResetButton", "Gear/ExitTestButton", "Gear/TestOptionsButton", "CancelButton", "Title"})
        ExpectOnScreen(*root.FindPath(path));
    EXPECT_TRUE(backend.Screenshot(Shot("menu")));

    menu->OpenFailReset();
    backend.Run(*engine, 5);
    for (const char* path : {"FailForm", "FailForm/FailResetButton"})
        ExpectOnScreen(*root.FindPath(path));
    EXPECT_TRUE(backend.Screenshot(Shot("menu-fail")));
}

INSTANTIATE_TEST_SUITE_P(Orientations, MenuCanvasScreenshotTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}));

} // namespace
} // namespace vx::test
