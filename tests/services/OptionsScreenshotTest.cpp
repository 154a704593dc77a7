/*
 * Renders the shipped options panel at a landscape and a portrait size and measures its controls
 * against the screen edges. Draw has to come first: it opens the engine on the headless backend,
 * registers a small scene made of a camera and the OptionsCanvas template, loads it and opens the
 * menu. The test then passes the background, sliders, toggles and buttons to ExpectOnScreen, and
 * finally saves a picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/services/OptionSlider.h"
#include "game/services/OptionToggle.h"
#include "game/services/OptionsCanvas.h"
#include "tests/support/HeadlessScreen.h"

namespace vx::test {
namespace {

// The options panel drawn by the headless backend, landscape and portrait:
// opened, every control and both buttons lie inside the screen. The pictures
// are kept in the build folder to be looked at.
class OptionsScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // A failed ASSERT leaves this helper but not the test that called it, which is why the test
    // checks the panel for null again.
    void Draw(int width, int height) {
        engine = OpenHeadlessScreen(backend, width, height);
        ASSERT_NE(engine, nullptr);
        // Answers for the one scene name used here and gives an empty result for any other.
        engine->Scenes().AddSource([](const std::string& name, std::string& file, std::string& error) {
            std::optional<Json> none;
            if (name != "OptionsShot") return none;
            file = name;
            return ParseJson(R"({"kind": "scene", "version": 1, "objects": [
                {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                 "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#0b1020"}]},
                {"template": "prefabs/persistent/OptionsCanvas"}]})",
                             name, error);
        });
        ASSERT_TRUE(engine->Scenes().LoadScene("OptionsShot"));
        backend.Run(*engine, 1);
        panel = engine->GetWorld().FindComponent<OptionsCanvas>();
        ASSERT_NE(panel, nullptr);
        panel->OpenMenu();
        // The menu opens over several frames; these 40 let it reach the open state that the test
        // asserts before measuring.
        backend.Run(*engine, 40);
    }
    // Edges may touch the border: on a 1920 wide screen a right edge at 1920 passes. The last two
    // checks catch a collapsed control, which would pass the first four with zero width or height.
    void ExpectOnScreen(const Component& c, int width, int height) {
        Vec2 p[4];
        c.GetComponent<RectTransform>()->ScreenCorners(p);
        EXPECT_GE(p[0].x, 0) << c.Object().PathName();
        EXPECT_GE(p[0].y, 0) << c.Object().PathName();
        EXPECT_LE(p[2].x, width) << c.Object().PathName();
        EXPECT_LE(p[2].y, height) << c.Object().PathName();
        EXPECT_GT(p[2].x - p[0].x, 0) << c.Object().PathName();
        EXPECT_GT(p[2].y - p[0].y, 0) << c.Object().PathName();
    }

    // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
    // goes first, while the backend it was opened on still exists.
    SdlHeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    // Not owned; it points into the engine's world and stays null until Draw has found the panel.
    OptionsCanvas* panel = nullptr;
};

TEST_P(OptionsScreenshotTest, Open_showsEverySliderToggleAndBothButtonsOnScreen) {
    const auto [width, height] = GetParam();
    Draw(width, height);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsOpen());
    ASSERT_TRUE(panel->contents[0]->ActiveInHierarchy());
    ExpectOnScreen(*panel->bgElement, width, height);
    for (const Ref<OptionSlider>& s : panel->sliders)
        ExpectOnScreen(*s, width, height);
    for (const Ref<OptionToggle>& t : panel->toggles)
        ExpectOnScreen(*t, width, height);
    ExpectOnScreen(*panel->confirmButton, width, height);
    ExpectOnScreen(*panel->cancelButton, width, height);
    // Written beside the test run, never into the source tree, for a person to look at.
    const std::string file =
        (std::filesystem::temp_directory_path() /
         ("vornex-options_" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
            .string();
    // Checks that the picture could be written, not what it shows; it is compared with nothing.
    EXPECT_TRUE(backend.Screenshot(file));
}

INSTANTIATE_TEST_SUITE_P(Orientations, OptionsScreenshotTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}));

} // namespace
} // namespace vx::test
