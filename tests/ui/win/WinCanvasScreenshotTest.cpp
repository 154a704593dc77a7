#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/serial/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/ui/win/WinCanvas.h"
#include "tests/support/HeadlessScreen.h"

namespace vx::test {
namespace {

// The win screen test scene drawn by the headless backend, landscape and
// portrait, in three moments: security counting up, the win dialogue, and the
// buttons. Everything shown lies on screen, and the dialogue stays clear of the
// header. The pictures are written beside the test run, to be looked at.
class WinCanvasScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        const auto [w, h] = GetParam();
        width = w, height = h;
        dir = std::filesystem::temp_directory_path() / ("vornex-winshot-" + std::to_string(w) + "x" +
                                                        std::to_string(h));
        std::filesystem::remove_all(dir);
        engine = OpenHeadlessScreen(backend, width, height);
        ASSERT_NE(engine, nullptr);
        engine->Provide<DataFolder>(std::make_unique<DataFolder>(dir));
        InstallAudio(*engine, nullptr);
        // The first load brings the game data; then a test is current, with
        // security 12 and a reward of 3, as if chosen from its selection screen.
        ASSERT_TRUE(engine->Scenes().LoadScene("WinTest"));
        backend.Run(*engine, 1);
        World& world = engine->GetWorld();
        auto* save = world.FindComponent<SaveData>();
        auto* temp = world.FindComponent<TempData>();
        auto* tests = world.FindComponent<TestData>();
        ASSERT_TRUE(save && temp && tests);
        for (const char* done : {"XTests_Primary_Hard_1", "XTests_Primary_Hard_2", "XTests_Primary_Medium_2"})
            save->CompleteTest(*tests->GetTest(done));
        auto* test = const_cast<vx::Test*>(tests->GetTest("XTests_Primary_Medium_1"));
        test->securityReward = 3;
        temp->UpdateProgress();
        temp->currentTest = test;
        ASSERT_TRUE(engine->Scenes().LoadScene("WinTest"));
        backend.Run(*engine, 1);
        win = world.FindComponent<WinCanvas>(true);
        ASSERT_NE(win, nullptr);
        save->CompleteTest(*test);
        win->Win();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    /// Runs frames until `done` holds; false after ten seconds.
    template <class F> bool RunUntil(F done) {
        for (int i = 0; i < 500 && !done(); ++i)
            backend.Run(*engine, 1);
        return done();
    }
    void ExpectOnScreen(const SceneObject& o) {
        Vec2 p[4];
        o.GetComponent<RectTransform>()->ScreenCorners(p);
        EXPECT_GE(p[0].x, 0) << o.PathName();
        EXPECT_GE(p[0].y, 0) << o.PathName();
        EXPECT_LE(p[2].x, width) << o.PathName();
        EXPECT_LE(p[2].y, height) << o.PathName();
    }
    float Bottom(const SceneObject& o) {
        Vec2 p[4];
        o.GetComponent<RectTransform>()->ScreenCorners(p);
        return p[0].y;
    }
    float Top(const SceneObject& o) {
        Vec2 p[4];
        o.GetComponent<RectTransform>()->ScreenCorners(p);
        return p[2].y;
    }
    /// Whether the screen rectangles of two objects (with the children drawn below them) overlap.
    static bool Overlap(const SceneObject& a, const SceneObject& b) {
        Vec2 p[4], q[4];
        a.GetComponent<RectTransform>()->ScreenCorners(p);
        b.GetComponent<RectTransform>()->ScreenCorners(q);
        return p[0].x < q[2].x && q[0].x < p[2].x && p[0].y < q[2].y && q[0].y < p[2].y;
    }
    void Shoot(const char* moment) {
        const auto file = std::filesystem::temp_directory_path() /
                          ("vornex-win-" + std::string(moment) + "_" + std::to_string(width) + "x" +
                           std::to_string(height) + ".png");
        EXPECT_TRUE(backend.Screenshot(file)) << file;
    }

    int width = 0, height = 0;
    std::filesystem::path dir;
    SdlHeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    WinCanvas* win = nullptr;
};

TEST_P(WinCanvasScreenshotTest, CountUp_Dialogue_Buttons_allOnScreen_theDialogueBelowTheHeader) {
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(RunUntil([&] { return win->securityText->GetText() == "14 (+3)"; }));
    ExpectOnScreen(*win->winPanel);
    ExpectOnScreen(win->winText->Object());
    ExpectOnScreen(*win->securityDisplay);
    ExpectOnScreen(win->securityText->Object());
    Shoot("countup");

    ASSERT_TRUE(RunUntil([&] { return win->dialogueBox && win->dialogueBox->IsOpen(); }));
    backend.Run(*engine, 20);
    DialogueBox& box = *win->dialogueBox;
    ExpectOnScreen(box.Object());
    EXPECT_LT(Top(box.Object()), Bottom(*win->securityDisplay)) << "the dialogue covers the security count";
    // The test rewards X's trust: the gauge (and its label plate) stands clear of the rest.
    ASSERT_TRUE(win->trustDisplay && win->trustDisplay->ActiveSelf());
    for (const SceneObject* part : {win->trustDisplay.Get(), win->trustDisplay->FindPath("Plate")}) {
        ASSERT_NE(part, nullptr);
        ExpectOnScreen(*part);
        EXPECT_FALSE(Overlap(*part, box.Object())) << part->PathName();
        EXPECT_FALSE(Overlap(*part, *win->securityDisplay)) << part->PathName();
        EXPECT_FALSE(Overlap(*part, win->winText->Object())) << part->PathName();
    }
    Shoot("dialogue");

    while (!win->ButtonsShown() && box.middleButton->Object().ActiveInHierarchy())
        box.middleButton->Press(), backend.Run(*engine, 20);
    while (!win->ButtonsShown() && box.rightButton->Object().ActiveInHierarchy())
        box.rightButton->Press(), backend.Run(*engine, 20); // "Later" on every unlock
    ASSERT_TRUE(win->ButtonsShown());
    backend.Run(*engine, 20);
    for (const Ref<SceneObject>* b : {&win->exitButton, &win->nextButton})
        if (*b) ExpectOnScreen(**b);
    ASSERT_TRUE(win->nextButton);
    Shoot("buttons");
}

INSTANTIATE_TEST_SUITE_P(Orientations, WinCanvasScreenshotTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}));

} // namespace
} // namespace vx::test
