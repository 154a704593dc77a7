// Drawing cost through SDL's software renderer at 1920 x 1080: a 60 x 34 tile
// map filling the view (three tile pictures, as a level's walls, floors and
// pipes) plus 500 walking-machine sprites on top, some mirrored and tinted.
// Reports the median time of a whole engine frame (input, update, drawing);
// the budget is 8 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tile.h"
#include "engine/world/Tilemap.h"
#include "engine/world/TilemapRenderer.h"

namespace {

// The view is ROWS units high, so a tile takes 1080 / 34, about 31.8 pixels, and the width shows
// about 60.4 units: the 60 columns fill all but a thin strip at either side.
constexpr int WIDTH = 1920, HEIGHT = 1080, COLUMNS = 60, ROWS = 34, SPRITES = 500;

// Builds a tile from SVG shapes held in memory. The 64-wide viewBox at 64 pixels per unit makes
// the picture one world unit across, the tile size the camera is set up for.
std::shared_ptr<const vx::Tile> MakeTile(const std::string& name, const std::string& body) {
    std::string error;
    auto sheet = vx::SpriteSheet::FromSvg("bench/" + name + ".svg",
                                          "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' "
                                          "data-pixels-per-unit='64' data-pivot='0 0'>" +
                                              body + "</svg>",
                                          error);
    if (!sheet) std::fprintf(stderr, "%s\n", error.c_str());
    auto tile = std::make_shared<vx::Tile>();
    tile->sprite = vx::Sprite::Create(sheet, *sheet->Find(""), "bench/" + name + ".svg");
    return tile;
}

// The first argument switches the map on or off and the second sets the number of sprites; the
// scene and one warm-up frame are done before the timed loop.
void BM_Render_TilemapAndSprites(benchmark::State& state) {
    const bool withMap = state.range(0) != 0;
    const int sprites = static_cast<int>(state.range(1));
    // With no argv0 the content is found through VORNEX_CONTENT or above the working folder, so
    // the place the benchmark is started from matters.
    vx::EngineConfig config{vx::FindContentRoot(nullptr), 1, WIDTH, HEIGHT, {}};
    vx::Engine engine(config);
    vx::SdlHeadlessBackend backend;
    vx::BackendConfig screen;
    screen.width = WIDTH, screen.height = HEIGHT;
    if (!backend.Open(engine, screen)) return state.SkipWithError("no software renderer");
    vx::World& world = engine.GetWorld();

    vx::SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {COLUMNS / 2.0f, ROWS / 2.0f, -10};
    // Half the view's height: 17 units above and below the centre at y = 17 show rows 0 to 33.
    cam->AddComponent<vx::Camera>()->orthographicSize = ROWS / 2.0f;

    const std::shared_ptr<const vx::Tile> tiles[] = {
        MakeTile(
            "wall",
            "<rect width='64' height='64' fill='#31466f'/><rect x='4' y='4' width='56' height='56' rx='6' "
            "fill='#3f4d73' stroke='#1d2c4d' stroke-width='3'/><circle cx='12' cy='12' r='3' "
            "fill='#6d7fa6'/>"),
        MakeTile("floor",
                 "<rect width='64' height='64' fill='#3a4a70'/><rect width='64' height='10' fill='#ffcf4d'/>"
                 "<path d='M0 10 L10 0 L24 0 L14 10 Z M32 10 L42 0 L56 0 L46 10 Z' fill='#0d1630'/>"),
        MakeTile("pipe", "<rect width='64' height='64' fill='#26385c'/><rect y='22' width='64' height='20' "
                         "fill='#6d7fa6'/><rect y='22' width='64' height='5' fill='#a9b8d6'/>"),
    };
    vx::SceneObject* mapObject = world.CreateObject("Tiles");
    auto* map = mapObject->AddComponent<vx::Tilemap>();
    mapObject->AddComponent<vx::TilemapRenderer>()->sortingLayerName = "Background";
    // 7 leaves 1 and 3 leaves 0 when divided by 3, so the picture depends on x alone: x = 4, y = 5
    // gives 43 % 3 = 1, the floor.
    for (int y = 0; y < ROWS && withMap; ++y)
        for (int x = 0; x < COLUMNS; ++x)
            map->SetTile({x, y}, tiles[(x * 7 + y * 3) % 3]);

    const char* frames[] = {"art/level/blueprint_walk_0.svg", "art/level/blueprint_walk_1.svg",
                            "art/level/blueprint_walk_2.svg", "art/level/blueprint_walk_3.svg"};
    // The fixed seed repeats the same positions in every case, so their timings can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, COLUMNS - 1), y(0, ROWS - 1);
    for (int i = 0; i < sprites; ++i) {
        vx::SceneObject* o = world.CreateObject("Blueprint");
        o->transform.localPosition = {x(random), y(random), 0};
        auto* r = o->AddComponent<vx::SpriteRenderer>();
        // The library caches by path, so the sprites share four loaded pictures, 125 sprites to
        // each when there are 500.
        r->sprite = engine.Assets().Load<vx::Sprite>(frames[i % 4]);
        r->sortingLayerName = "Objects";
        r->flipX = i % 2 == 1;
        // Of 500 sprites 100 are tinted, and the 50 with an odd index among them are mirrored too.
        if (i % 5 == 0) r->color = {1, 0.8f, 0.6f, 1};
    }
    engine.Frame(0.02); // starts, and rasterises every picture once
    // Completes the warm-up frame's drawing, which would otherwise fall into the first timed
    // frame.
    backend.NextFrameSeconds();

    for (auto _ : state) {
        engine.Frame(0.02);
        backend.NextFrameSeconds(); // the drawing is finished here
    }
    // The 1 is the map's renderer, which exists even when no tiles are set.
    state.counters["renderers"] = 1 + sprites;
}
// The budget case first; then the map alone and the sprites alone, to see where the time goes.
BENCHMARK(BM_Render_TilemapAndSprites)
    ->Args({1, SPRITES})
    ->Args({1, 0})
    ->Args({0, SPRITES})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
