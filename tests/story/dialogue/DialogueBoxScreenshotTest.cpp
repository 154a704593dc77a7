#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/story/dialogue/DialogueBox.h"
#include "tests/support/HeadlessScreen.h"

namespace vx::test {
namespace {

// The panel test scene drawn by the headless backend, landscape and portrait:
// the dialogue box, filled with a line and a choice, opens on screen with its
// portrait, text and both buttons inside the screen. The pictures are kept in
// the build folder to be looked at.
class DialogueBoxScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void Draw(int width, int height) {
        engine = OpenHeadlessScreen(backend, width, height);
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->Scenes().LoadScene("PanelTest"));
        backend.Run(*engine, 1);
        box = engine->GetWorld().FindComponent<DialogueBox>();
        ASSERT_NE(box, nullptr);
        box->SetupText("Z", Dialogue{"Ready for your first test? Send the <b>blueprints</b> from the "
                                     "<color=#ffcf4d>generator</color> to the exit.",
                                     Dialogue::HAPPY});
        box->SetupButtons(
            "Train me!", [] {}, "No thanks", [] {});
        box->OpenMenu();
        backend.Run(*engine, 40); // grown, and the first lock over
    }
    UiRect ScreenRect(const Component& c) {
        Vec2 p[4];
        c.GetComponent<RectTransform>()->ScreenCorners(p);
        return {p[0].x, p[0].y, p[2].x - p[0].x, p[2].y - p[0].y};
    }
    void ExpectOnScreen(const Component& c, int width, int height) {
        const UiRect r = ScreenRect(c);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, width);
        EXPECT_LE(r.y + r.height, height);
        EXPECT_GT(r.width, 0);
    }

    SdlHeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    DialogueBox* box = nullptr;
};

TEST_P(DialogueBoxScreenshotTest, OpenChoice_showsPortraitTextAndBothButtonsOnScreen) {
    const auto [width, height] = GetParam();
    Draw(width, height);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->textLayout->ActiveInHierarchy());
    ExpectOnScreen(*box, width, height);
    ExpectOnScreen(*box->characterImage, width, height);
    ExpectOnScreen(*box->leftButton, width, height);
    ExpectOnScreen(*box->rightButton, width, height);
    // The portrait's window is drawn where it is laid out: its night-blue back, not the panel's face.
    const UiRect face = ScreenRect(*box->characterImage);
    const Color corner = backend.PixelAt(static_cast<int>(face.x + face.width * 0.5f),
                                         static_cast<int>(height - (face.y + face.height * 0.08f)));
    EXPECT_GT(corner.a, 0.9f);
    // Written beside the test run, never into the source tree, for a person to look at.
    const std::string file =
        (std::filesystem::temp_directory_path() /
         ("vornex-dialogue_" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
            .string();
    EXPECT_TRUE(backend.Screenshot(file));
}

INSTANTIATE_TEST_SUITE_P(Orientations, DialogueBoxScreenshotTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}));

} // namespace
} // namespace vx::test
