// Level tiles as the player sees them: a small level file drawn by the headless
// backend, read back pixel by pixel in the cells that matter.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "game/level/file/LevelSceneSource.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

// Two breakable blocks with the same neighbours, one dry, one capping a
// flooded shaft; the generator waits (nothing moves).
constexpr const char* BLOCKS = R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
  "tiles":   [ "#########", "#.......#", "##B###B##", "##.###.##", "#G.....E#", "#########" ],
  "terrain": [ ".........", ".........", "......~..", "......~..", ".........", "........." ] })";

class TileDrawing : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280, HEIGHT = 720;

    /// Starts the level of `text` and draws `frames` frames.
    bool Start(const char* text, int frames) {
        files.Write("levels/Fixture.json", text);
        engine = OpenHeadlessScreen(backend, WIDTH, HEIGHT);
        if (!engine) return false;
        if (!LevelSceneSource::StartScene(*engine, "", (files.Root() / "levels/Fixture.json").string(), ""))
            return false;
        for (int i = 0; i < frames; ++i)
            engine->Frame(backend.NextFrameSeconds());
        backend.NextFrameSeconds();
        return Camera::Main(engine->GetWorld()) && Tiles();
    }
    Tilemap* Tiles() const {
        for (const auto& root : engine->GetWorld().Roots())
            if (SceneObject* tiles = root->FindPath("Tiles")) return tiles->GetComponent<Tilemap>();
        return nullptr;
    }
    /// How many pixels inside `cell` (in map cells, bottom row 0) pass `test`.
    int CountIn(Vec2i cell, const std::function<bool(Color)>& test) const {
        const Camera& camera = *Camera::Main(engine->GetWorld());
        const Tilemap& map = *Tiles();
        const Vec3 low = camera.WorldToScreenPoint(map.CellToWorld(cell));
        const Vec3 high = camera.WorldToScreenPoint(map.CellToWorld(cell + Vec2i{1, 1}));
        int n = 0;
        for (int y = static_cast<int>(low.y) + 1; y < static_cast<int>(high.y) - 1; ++y)
            for (int x = static_cast<int>(low.x) + 1; x < static_cast<int>(high.x) - 1; ++x)
                if (test(backend.PixelAt(x, y))) ++n;
        return n;
    }

    TempContent files;
    SdlHeadlessBackend backend;
    std::unique_ptr<Engine> engine;
};

TEST_F(TileDrawing, BreakableBlockInWater_showsNoWaterSurfaceOverIt) {
    ASSERT_TRUE(Start(BLOCKS, 20));
    // The water's surface line is nearly white; the block's picture has no such pixel.
    const auto surface = [](Color c) { return c.r > 0.7f && c.g > 0.85f && c.b > 0.9f; };
    const Vec2i dry{2, 3}, wet{6, 3};
    EXPECT_EQ(CountIn(wet, surface), CountIn(dry, surface));
    // The shaft under the block is water, drawn without a surface of its own.
    const auto water = [](Color c) { return c.b > c.r + 0.2f; };
    EXPECT_GT(CountIn({6, 2}, water), 0);
    EXPECT_EQ(CountIn({6, 2}, surface), 0);
}

} // namespace
} // namespace vx::test
