// The drawing's shortcuts (copies that miss the screen dropped, the still back
// layers copied from a picture of them) change no pixel: shipped levels drawn
// with them and without them, in both orientations and after the view has
// moved, are the same picture.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/world/RenderDevice.h"
#include "engine/world/Renderer2D.h"
#include "game/level/file/LevelSceneSource.h"
#include "tests/support/HeadlessScreen.h"

namespace vx::test {
namespace {

struct Case {
    const char* level; // a level file under content/levels
    int width, height;
    int frames;
    std::vector<Touch> drag; // touches for the frames after the first 20 (a drag moves the view)
    bool fastForward = false; // F held throughout: the machines walk four times as fast
    int menuAt = 0;           // a frame at which Escape opens the menu over the level (0: never)
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.level << " " << c.width << "x" << c.height; }
};

/// Every pixel of the frames at a third, two thirds and the end of `frames`
/// frames, one after another; `fromCache`: the calls the last frame took from
/// the still picture.
std::vector<Color> Draw(const Case& c, bool shortcuts, int& fromCache) {
    SdlHeadlessBackend backend;
    auto engine = OpenHeadlessScreen(backend, c.width, c.height);
    if (!engine) return {};
    engine->Get<RenderDevice>()->SetShortcuts(shortcuts);
    const std::string file = engine->Assets().Root().string() + "/levels/" + c.level;
    if (!LevelSceneSource::StartScene(*engine, "", file, "")) return {};
    std::vector<Color> pixels;
    for (int frame = 1; frame <= c.frames; ++frame) {
        const int step = frame - 21;
        if (step >= 0 && step < static_cast<int>(c.drag.size())) engine->GetInput().SetTouches({c.drag[step]});
        Keyboard& keys = *engine->Get<Keyboard>();
        if (c.fastForward) keys.Press(Key::F);
        if (frame == c.menuAt) keys.Press(Key::ESCAPE);
        engine->Frame(backend.NextFrameSeconds());
        if (frame == c.menuAt) keys.Release(Key::ESCAPE);
        keys.BeginFrame();
        if (frame * 3 % c.frames != 0) continue;
        backend.NextFrameSeconds();
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.push_back(backend.PixelAt(x, y));
    }
    fromCache = engine->FindSystem<Renderer2D>()->LastFrame().callsFromCache;
    return pixels;
}

Touch Finger(TouchPhase phase, float x, float y, float dx = 0, float dy = 0) {
    Touch t;
    t.fingerId = 0;
    t.phase = phase;
    t.position = {x, y};
    t.deltaPosition = {dx, dy};
    return t;
}

class DrawingShortcutsTest : public ::testing::TestWithParam<Case> {};

TEST_P(DrawingShortcutsTest, SamePictureWithAndWithout) {
    const Case& c = GetParam();
    int cached = 0, uncached = 0;
    const std::vector<Color> with = Draw(c, true, cached), without = Draw(c, false, uncached);
    ASSERT_FALSE(with.empty()) << c.level << " did not draw";
    EXPECT_GT(cached, 0) << "the back layers came from their picture";
    EXPECT_EQ(uncached, 0);
    ASSERT_EQ(with.size(), without.size());
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < with.size(); ++i)
        if (!(with[i] == without[i]) && differing++ == 0) first = i;
    const std::size_t screen = static_cast<std::size_t>(c.width) * c.height;
    EXPECT_EQ(differing, 0u) << c.level << ": first in frame " << first / screen << " of 3 at ("
                             << first % screen % c.width << ", " << first % screen / c.width << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DrawingShortcutsTest,
    ::testing::Values(Case{"showcase/Bridge.json", 1280, 720, 150, {}},
                      Case{"showcase/Hover.json", 1280, 720, 150, {}, true, 120},
                      Case{"showcase/Bridge.json", 1080, 1920, 90, {}},
                      Case{"Training__Basic_1.json", 1920, 1080, 120, {}},
                      Case{"showcase/Turbo.json",
                           1920,
                           1080,
                           90,
                           {Finger(TouchPhase::BEGAN, 900, 500), Finger(TouchPhase::MOVED, 700, 450, -200, -50),
                            Finger(TouchPhase::MOVED, 500, 420, -200, -30), Finger(TouchPhase::ENDED, 500, 420)}}),
    [](const auto& info) {
        std::string name = std::string(info.param.level) + "_" + std::to_string(info.param.width) + "x" +
                           std::to_string(info.param.height) + (info.param.fastForward ? "_fastForwardThenMenu" : "");
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

} // namespace
} // namespace vx::test
