#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace vx::test {
namespace {

// The UI test screen drawn by the headless backend at 1280 × 720: the panel,
// the wrapped label and the three buttons show where their rectangles say.
class UiScreenshotTest : public ::testing::Test {
protected:
    UiScreenshotTest() {
        EngineConfig config;
        const char* content = std::getenv("VORNEX_CONTENT");
        config.contentRoot = content ? content : FindContentRoot(nullptr);
        config.screenWidth = 1280, config.screenHeight = 720;
        engine = std::make_unique<Engine>(config);
        BackendConfig screen;
        screen.width = 1280, screen.height = 720;
        opened = backend.Open(*engine, screen);
        InstallUi(*engine);
        loaded = opened && engine->Scenes().LoadScene("UiTest");
        if (loaded) backend.Run(*engine, 3);
    }
    RectTransform* Rect(const std::string& path) {
        for (const auto& r : engine->GetWorld().Roots())
            if (r->name == "Canvas")
                if (SceneObject* o = r->FindPath(path)) return o->GetComponent<RectTransform>();
        return nullptr;
    }
    /// The screen rectangle (lower left, size) of an unrotated object.
    UiRect ScreenRect(const std::string& path) {
        Vec2 c[4];
        Rect(path)->ScreenCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    Color At(Vec2 p) { return backend.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }

    SdlHeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    bool opened = false, loaded = false;
};

TEST_F(UiScreenshotTest, TestScreen_drawsPanelLabelAndButtonsWhereTheyAreLaidOut) {
    ASSERT_TRUE(opened);
    ASSERT_TRUE(loaded);
    // The canvas is 1920 × 1080 units on 1280 × 720 pixels; the panel is 1040 units wide.
    const UiRect panel = ScreenRect("Panel");
    EXPECT_NEAR(panel.width, 1040 * 2.0f / 3, 0.5f);
    EXPECT_NEAR(panel.x + panel.width / 2, 640, 0.5f);

    // Outside the panel: the camera's background.
    Color outside = At({40, 40});
    EXPECT_LT(outside.r + outside.g + outside.b, 0.3f);
    // The panel's face (dark blue) just inside its sliced border, left of the title.
    Color face = At({panel.x + 30, panel.y + panel.height / 2});
    EXPECT_GT(face.b, face.r);
    EXPECT_GT(face.b, 0.15f);
    EXPECT_LT(face.r, 0.25f);

    // Each button is filled with its own colour, left of its caption.
    struct Expect {
        const char* path;
        bool green, yellow, red;
    };
    for (const Expect& e : {Expect{"Panel/Buttons/Start", true, false, false},
                            Expect{"Panel/Buttons/Options", false, true, false},
                            Expect{"Panel/Buttons/Leave", false, false, true}}) {
        SCOPED_TRACE(e.path);
        UiRect b = ScreenRect(e.path);
        EXPECT_GT(b.width, 100);
        Color c = At({b.x + 12, b.y + b.height * 0.4f});
        if (e.green) {
            EXPECT_GT(c.g, c.r + 0.2f);
        }
        if (e.yellow) {
            EXPECT_GT(c.r + c.g, 2 * c.b + 0.6f);
        }
        if (e.red) {
            EXPECT_GT(c.r, c.g + 0.2f);
        }
    }

    // The body label wraps inside the panel and its glyphs are drawn: light pixels
    // in its first line, none to the right of the panel on the same line.
    const UiRect body = ScreenRect("Panel/Body");
    EXPECT_GT(body.height, 4 * 34 * 2.0f / 3); // several lines
    int lit = 0, litOutside = 0;
    const float lineY = body.y + body.height - 12;
    for (int x = static_cast<int>(body.x); x < static_cast<int>(body.x + body.width); ++x) {
        Color c = At({static_cast<float>(x), lineY});
        if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) ++lit;
    }
    for (int x = static_cast<int>(panel.x + panel.width + 5); x < 1280; ++x) {
        Color c = At({static_cast<float>(x), lineY});
        if (c.r > 0.6f) ++litOutside;
    }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(litOutside, 0);
}

} // namespace
} // namespace vx::test
