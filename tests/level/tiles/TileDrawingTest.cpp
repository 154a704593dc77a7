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

// Belts of three cells of each conveyor kind: ends and a middle.
constexpr const char* BELTS = R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
  "tiles": [ "#########", "#G.....E#", "#>>>.<<<#", "#{{{.}}}#", "#########" ] })";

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
    /// The screen pixel at (`u`, `v`) of `cell`, in the tile's picture units (64 a cell, v from the top).
    Color InCell(Vec2i cell, float u, float v) const {
        const Camera& camera = *Camera::Main(engine->GetWorld());
        const Tilemap& map = *Tiles();
        const Vec3 low = camera.WorldToScreenPoint(map.CellToWorld(cell));
        const Vec3 high = camera.WorldToScreenPoint(map.CellToWorld(cell + Vec2i{1, 1}));
        const float x = low.x + (high.x - low.x) * u / 64, y = high.y - (high.y - low.y) * v / 64;
        return backend.PixelAt(static_cast<int>(x), static_cast<int>(y));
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

TEST_F(TileDrawing, ConveyorBelt_runsAcrossTheJointsBetweenItsCells) {
    ASSERT_TRUE(Start(BELTS, 1));
    // Rows of the pictures that run the whole width of a belt cell: the top edge, the
    // belt's light stripe, the line under the belt, the bottom edge. Each must meet its
    // own continuation on the other side of every joint, in every frame of the animation.
    const float rows[] = {1.0f, 3.2f, 21.0f, 62.8f};
    int compared = 0;
    for (int frame = 0; frame < 8; ++frame) {
        for (int i = 0; i < 8; ++i) // an eighth of a second
            engine->Frame(backend.NextFrameSeconds());
        backend.NextFrameSeconds();
        for (int y : {1, 2})
            for (int x : {1, 2, 5, 6}) // the cell left of a joint inside a belt
                for (float v : rows) {
                    const Color left = InCell({x, y}, 63.2f, v), right = InCell({x + 1, y}, 0.8f, v);
                    EXPECT_TRUE(left == right) << "joint right of cell (" << x << ", " << y << "), row " << v
                                               << ", frame " << frame;
                    ++compared;
                }
    }
    EXPECT_EQ(compared, 8 * 2 * 4 * 4);
}

} // namespace
} // namespace vx::test
