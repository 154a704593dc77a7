/*
 * Runs tilemaps in a headless engine and checks cells, bounds, tile hooks, animation and loaded
 * assets from the outside. The tests on TilemapTest place tiles built in code, whose hooks log
 * calls, colour a cell by its neighbours or supply frames, then read the outcome back from the
 * map. The tests on TileAssetTest go through JSON instead: they write files into a temporary
 * content folder, load them through the engine, and look at the resulting objects or the last log
 * message. One tile object can fill many cells, so what differs per cell is kept by the map and
 * not by the tile.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/world/Grid.h"
#include "engine/world/Sprite.h"
#include "engine/world/Tile.h"
#include "engine/world/Tilemap.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

// All sprites share one sheet and differ by region name, so three of them end in "#0", "#1" and
// "#2". The animation test compares the sprite objects themselves, never pixels, so an empty
// drawing is enough.
std::vector<std::shared_ptr<const Sprite>> MakeSprites(int count) {
    std::string error;
    auto sheet = SpriteSheet::FromSvg("art/tilemap-test.svg", R"(<svg viewBox="0 0 100 100"></svg>)", error);
    std::vector<std::shared_ptr<const Sprite>> out;
    for (int i = 0; i < count; ++i) {
        SpriteSheet::Region region;
        region.name = std::to_string(i);
        out.push_back(Sprite::Create(sheet, region, "art/tilemap-test.svg#" + region.name));
    }
    return out;
}

// Writes every hook call into a shared log as "Hook(x,y)".
class RecordingTile : public TileBase {
public:
    // Borrowed: the vector must outlive every hook call that can still reach this tile. With null
    // nothing is recorded.
    std::vector<std::string>* log = nullptr;
    void RefreshTile(Vec2i at, Tilemap& map) const override {
        Note("RefreshTile", at);
        // Asks the map to fetch the cell's data again, which shows up in the log as a further
        // GetTileData. On removal the cell is already empty, so nothing follows.
        map.RefreshTile(at);
    }
    void GetTileData(Vec2i at, const Tilemap&, TileData&) const override { Note("GetTileData", at); }
    void Note(const char* hook, Vec2i at) const {
        if (log)
            log->push_back(std::string(hook) + "(" + std::to_string(at.x) + "," + std::to_string(at.y) + ")");
    }
};

// Tints each cell by how many of its left and right neighbours hold the same
// asset, and keeps those neighbours up to date: the shape of the game's auto-tiles.
class RowTile : public TileBase {
public:
    // Visits the cell itself and both neighbours, but refreshes only those that hold this very
    // object. After a removal the middle cell no longer matches, so just the neighbours redraw.
    // The map's RefreshTile does not call this hook again, so the loop cannot recurse.
    void RefreshTile(Vec2i at, Tilemap& map) const override {
        for (int dx = -1; dx <= 1; ++dx)
            if (map.GetTile(at + Vec2i{dx, 0}) == this) map.RefreshTile(at + Vec2i{dx, 0});
    }
    void GetTileData(Vec2i at, const Tilemap& map, TileData& data) const override {
        // Two comparisons add up to 0, 1 or 2, and the red channel carries the sum out to the
        // test. In a row of three the ends get 1 and the middle 2.
        int matches = (map.GetTile(at + Vec2i{-1, 0}) == this) + (map.GetTile(at + Vec2i{1, 0}) == this);
        data.color = {static_cast<float>(matches), 0, 0, 1};
    }
};

// Hands the map its frames and timing; returning true is what marks the cell as animated. The tile
// keeps no clock of its own, so cells sharing it still advance through the map.
class AnimatedTile : public TileBase {
public:
    std::vector<std::shared_ptr<const Sprite>> frames;
    float speed = 1, startTime = 0;
    bool GetTileAnimationData(Vec2i, const Tilemap&, TileAnimationData& data) const override {
        data.frames = frames;
        data.speed = speed;
        data.startTime = startTime;
        return true;
    }
};

struct TilemapTest : ::testing::Test {
    HeadlessDriver driver{{}};
    std::shared_ptr<const TileBase> plain = std::make_shared<TileBase>();

    Tilemap* MakeMap(SceneObject* parent = nullptr) {
        return driver.GetWorld().CreateObject("map", parent)->AddComponent<Tilemap>();
    }
    // The upper corner is exclusive: {0,0} to {4,3} sets 4 * 3 = 12 cells, and an empty box sets
    // none.
    static void Fill(Tilemap& map, CellBounds box, const std::shared_ptr<const TileBase>& tile) {
        for (int y = box.min.y; y < box.max.y; ++y)
            for (int x = box.min.x; x < box.max.x; ++x)
                map.SetTile({x, y}, tile);
    }
};

// One conversion there and back: `world` must land in `cell`, and `cell` must give `cellOrigin`,
// its lower corner in world space. The two points differ unless `world` already lies on a corner.
struct ConversionCase {
    const char* name;
    Vec2 cellSize;
    Vec3 mapPosition;
    Vec3 world;
    Vec2i cell;
    Vec3 cellOrigin;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
    // raw bytes.
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class TilemapConversionTest : public TilemapTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(TilemapConversionTest, WorldToCell_roundsDown_andCellToWorldGivesTheOriginCorner) {
    const ConversionCase& c = GetParam();
    // The cell size sits on the parent's Grid while the offset sits on the map's own transform, so
    // both must enter the conversion.
    SceneObject* gridObject = driver.GetWorld().CreateObject("grid");
    gridObject->AddComponent<Grid>()->cellSize = c.cellSize;
    Tilemap* map = MakeMap(gridObject);
    map->Object().transform.localPosition = c.mapPosition;
    EXPECT_EQ(map->WorldToCell(c.world), c.cell);
    EXPECT_EQ(map->CellToWorld(c.cell), c.cellOrigin);
}

// halfCells: 1.2 / 0.5 = 2.4 rounds down to 2, whose corner is 2 * 0.5 = 1. movedMap: 9.5 - 10 =
// -0.5 rounds down to -1, not towards zero, and the corner is -1 + 10 = 9. farBelow lies outside
// the range of int, where a plain cast would be undefined, so the cell is held at INT_MIN; that
// value is a power of two and exact as a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, TilemapConversionTest,
    ::testing::Values(
        ConversionCase{"insideFirstCell", {1, 1}, {}, {0.5f, 0.5f, 0}, {0, 0}, {0, 0, 0}},
        ConversionCase{"exactCorner", {1, 1}, {}, {3, 5, 0}, {3, 5}, {3, 5, 0}},
        ConversionCase{"justBelowCorner", {1, 1}, {}, {3.999f, 4.999f, 0}, {3, 4}, {3, 4, 0}},
        ConversionCase{"negativeRoundsDown", {1, 1}, {}, {-0.25f, -1.0f, 0}, {-1, -1}, {-1, -1, 0}},
        ConversionCase{"zIgnored", {1, 1}, {}, {2.5f, 1.5f, -7}, {2, 1}, {2, 1, 0}},
        ConversionCase{"halfCells", {0.5f, 0.5f}, {}, {1.2f, 0.7f, 0}, {2, 1}, {1, 0.5f, 0}},
        ConversionCase{"movedMap", {1, 1}, {10, 0, 0}, {9.5f, 0.5f, 0}, {-1, 0}, {9, 0, 0}},
        ConversionCase{"farBelow", {1, 1}, {}, {0.5f, -1e20f, 0}, {0, INT_MIN}, {0, -2147483648.0f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TilemapTest, CellBounds_removingTheLastTileOfAnEdgeColumn_shrinksTheBounds) {
    Tilemap* map = MakeMap();
    EXPECT_TRUE(map->GetCellBounds().Empty());
    Fill(*map, {{0, 0}, {4, 3}}, plain);
    map->SetTile({4, 1}, plain); // a single tile sticking out on the right
    EXPECT_EQ(map->GetCellBounds(), (CellBounds{{0, 0}, {5, 3}}));

    map->RemoveTile({1, 1}); // inside: no change
    EXPECT_EQ(map->GetCellBounds(), (CellBounds{{0, 0}, {5, 3}}));
    // Column 4 held this one tile, so the exclusive right edge drops from 5 to 4.
    map->RemoveTile({4, 1});
    EXPECT_EQ(map->GetCellBounds(), (CellBounds{{0, 0}, {4, 3}}));
    for (int y = 0; y < 3; ++y)
        map->RemoveTile({0, y}); // the whole left column
    // Only the lower edge moves, from 0 to 1. The hole left at {1, 1} does not matter, since
    // column 1 still has tiles at y = 0 and y = 2.
    EXPECT_EQ(map->GetCellBounds(), (CellBounds{{1, 0}, {4, 3}}));

    map->ClearAllTiles();
    EXPECT_TRUE(map->GetCellBounds().Empty());
    EXPECT_EQ(map->TileCount(), 0);
}

TEST_F(TilemapTest, GetSetHas_sharedAssetAndNegativeCells) {
    Tilemap* map = MakeMap();
    auto other = std::make_shared<TileBase>();
    map->SetTile({-3, -2}, plain);
    map->SetTile({5, 7}, plain);
    map->SetTile({6, 7}, other);
    EXPECT_EQ(map->GetTile({-3, -2}), plain.get());
    EXPECT_EQ(map->GetTile({5, 7}), plain.get()) << "cells share one asset";
    EXPECT_FALSE(map->HasTile({0, 0}));
    EXPECT_FALSE(map->HasTile({-100, 50})) << "far outside the stored cells";
    EXPECT_EQ(map->TileCount(), 3);
    // The lower corner is the smallest cell used and the upper one lies one past the largest, so
    // {6, 7} gives {7, 8}.
    EXPECT_EQ(map->GetCellBounds(), (CellBounds{{-3, -2}, {7, 8}}));
    map->SetTile({6, 7}, plain);
    EXPECT_EQ(map->GetTile({6, 7}), plain.get()) << "replacing keeps the count";
    EXPECT_EQ(map->TileCount(), 3);
    // The cell is occupied, but `plain` is a TileBase and not a Tile, so the typed lookup finds no
    // match.
    EXPECT_EQ(map->GetTile<Tile>({6, 7}), nullptr) << "a tile of another class reads as none";
}

TEST_F(TilemapTest, SetTile_farAwayCell_isRefusedAndReported) {
    Tilemap* map = MakeMap();
    map->SetTile({0, 0}, plain);
    map->SetTile({1'000'000, 0}, plain);
    // One past INT_MAX does not fit in an int, so bounds with an exclusive edge could not even
    // describe this cell.
    map->SetTile({INT_MAX, INT_MIN}, plain);
    EXPECT_FALSE(map->HasTile({1'000'000, 0}));
    EXPECT_FALSE(map->HasTile({INT_MAX, INT_MIN}));
    EXPECT_EQ(map->TileCount(), 1);
    // Must stop the test here: back() on an empty list is undefined.
    ASSERT_FALSE(driver.GetEngine().Log().Messages().empty());
    EXPECT_NE(driver.GetEngine().Log().Messages().back().find("too far"), std::string::npos);
}

TEST_F(TilemapTest, Hooks_calledOnSetRemoveAndRefresh) {
    std::vector<std::string> log;
    auto recording = std::make_shared<RecordingTile>();
    recording->log = &log;
    Tilemap* map = MakeMap();

    map->SetTile({2, 3}, recording);
    // The map fetches the data once when the tile is set, then calls the tile's RefreshTile hook,
    // which asks the map to refresh and so causes the second fetch.
    EXPECT_EQ(log, (std::vector<std::string>{"GetTileData(2,3)", "RefreshTile(2,3)", "GetTileData(2,3)"}));
    log.clear();
    map->RefreshTile({2, 3});
    // Refreshing through the map fetches data without calling the hook of the same name. If it did
    // call it, RecordingTile would recurse for ever.
    EXPECT_EQ(log, (std::vector<std::string>{"GetTileData(2,3)"}));
    log.clear();
    map->RemoveTile({2, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"RefreshTile(2,3)"})) << "the old tile hears of its removal";
    EXPECT_EQ(map->GetTileData({2, 3}), nullptr);
    log.clear();
    map->RemoveTile({2, 3});
    map->RefreshTile({9, 9});
    EXPECT_TRUE(log.empty()) << "removing or refreshing an empty cell calls nothing";
}

TEST_F(TilemapTest, RefreshTile_neighboursRedrawWhenATileJoinsOrLeavesTheRow) {
    auto row = std::make_shared<RowTile>();
    Tilemap* map = MakeMap();
    // Reads the neighbour count back from the red channel. GetTileData gives null for an empty
    // cell, so x must hold a tile.
    auto matches = [map](int x) { return static_cast<int>(map->GetTileData({x, 0})->color.r); };
    map->SetTile({0, 0}, row);
    map->SetTile({2, 0}, row);
    EXPECT_EQ(matches(0), 0);
    map->SetTile({1, 0}, row);
    EXPECT_EQ(matches(0), 1);
    EXPECT_EQ(matches(1), 2);
    EXPECT_EQ(matches(2), 1);
    // The removed tile's own hook has to reach both neighbours; without it they would keep the
    // count of 1.
    map->RemoveTile({1, 0});
    EXPECT_EQ(matches(0), 0);
    EXPECT_EQ(matches(2), 0);
}

TEST_F(TilemapTest, AnimatedTile_advancesOnScaledTimeInTheAnimationPhase) {
    auto frames = MakeSprites(3);
    auto water = std::make_shared<AnimatedTile>();
    water->frames = frames;
    water->speed = 2; // 2 frames per second at the map's rate of 1
    auto late = std::make_shared<AnimatedTile>();
    late->frames = frames;
    late->startTime = 0.5f; // one frame ahead
    Tilemap* map = MakeMap();
    map->SetTile({0, 0}, water);
    map->SetTile({1, 0}, late);
    // Shares the asset with {0, 0} and outlives it, to show that removing one animated cell leaves
    // the others running.
    map->SetTile({2, 0}, water);
    EXPECT_TRUE(map->IsAnimated({0, 0}));
    EXPECT_EQ(map->GetTileData({0, 0})->sprite, frames[0]);
    EXPECT_EQ(map->GetTileData({1, 0})->sprite, frames[0]) << "speed 1 with a 0.5 s offset: still frame 0";

    driver.SetFrameSeconds(0.05);
    driver.Frames(10); // 0.5 s
    // At 0.5 s the first cell is at 0.5 * 2 = frame 1, and the late one at 0.5 + 0.5 = frame 1.
    EXPECT_EQ(map->GetTileData({0, 0})->sprite, frames[1]);
    EXPECT_EQ(map->GetTileData({1, 0})->sprite, frames[1]);
    map->RemoveTile({0, 0}); // the list of animated cells closes the gap
    driver.Frames(10);       // 1 s
    EXPECT_EQ(map->GetTileData({2, 0})->sprite, frames[2]);
    EXPECT_FALSE(map->IsAnimated({0, 0}));

    // Scaled time stands still for these 20 frames, so the total stays at 1 s and the next 10
    // frames bring it to 1.5 s.
    driver.GetEngine().GetTime().SetTimeScale(0);
    driver.Frames(20);
    EXPECT_EQ(map->GetTileData({2, 0})->sprite, frames[2]) << "paused: no change";
    driver.GetEngine().GetTime().SetTimeScale(1);
    driver.Frames(10); // 1.5 s
    // 1.5 * 2 = 3, which with three frames wraps to 0, while the late cell is at 1.5 + 0.5 = 2.
    EXPECT_EQ(map->GetTileData({2, 0})->sprite, frames[0]) << "wraps round";
    EXPECT_EQ(map->GetTileData({1, 0})->sprite, frames[2]);
}

// The driver is created in SetUp because its options need the folder's path. Members are destroyed
// in reverse order, so the driver goes before the folder it reads from.
struct TileAssetTest : ::testing::Test {
    TempContent content;
    std::unique_ptr<HeadlessDriver> driver;
    void SetUp() override {
        // A grid of 100 by 100 splits the 200 by 100 view into two regions, which makes
        // "art/t.svg#1" a valid sprite path.
        content.Write("art/t.svg", R"(<svg viewBox="0 0 200 100" data-grid="100 100"></svg>)");
        HeadlessDriver::Options o;
        o.contentRoot = content.Root();
        driver = std::make_unique<HeadlessDriver>(o);
    }
    // Gives an empty text when nothing was logged, so it can be used in any failure message.
    std::string LastMessage() const {
        const auto& m = driver->GetEngine().Log().Messages();
        return m.empty() ? "" : m.back();
    }
};

TEST_F(TileAssetTest, PlainTile_loadsSpriteAndColour_andDrawsThemInEveryCell) {
    content.Write(
        "tiles/Floor.json",
        R"({"kind": "tile", "version": 1, "type": "Tile", "sprite": "art/t.svg#1", "color": "#FF0000"})");
    auto tile = driver->GetEngine().Assets().Load<TileBase>("tiles/Floor");
    ASSERT_NE(tile, nullptr) << LastMessage();
    EXPECT_EQ(tile->Path(), "tiles/Floor");
    Tilemap* map = driver->GetWorld().CreateObject("map")->AddComponent<Tilemap>();
    map->SetTile({4, 4}, tile);
    const TileData* data = map->GetTileData({4, 4});
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->sprite, nullptr);
    EXPECT_EQ(data->sprite->Path(), "art/t.svg#1");
    // The colour text has no alpha part, and the tile comes out opaque: FF becomes 1, and alpha is
    // 1.
    EXPECT_EQ(data->color, (Color{1, 0, 0, 1}));
}

struct BadTileCase {
    const char* name;
    const char* json;
    const char* expected; // part of the report
    friend void PrintTo(const BadTileCase& c, std::ostream* os) { *os << c.name; }
};

class BadTileAssetTest : public TileAssetTest, public ::testing::WithParamInterface<BadTileCase> {};

// The driver is already running when the file is written, so the load has to read it from disk at
// this point. A refusal is a null result plus a message with both the file and the cause.
TEST_P(BadTileAssetTest, Load_reportsFilePlaceAndReason_andGivesNone) {
    content.Write("tiles/Bad.json", GetParam().json);
    EXPECT_EQ(driver->GetEngine().Assets().Load<TileBase>("tiles/Bad"), nullptr);
    EXPECT_NE(LastMessage().find("content/tiles/Bad.json"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find(GetParam().expected), std::string::npos) << LastMessage();
}

// Each case expects the part of the message that points at its own fault: the field at the top
// level, the type name, or "Tile." and the field for a bad value. The last one is cut off inside
// the object, so it fails in the parser and only the file name is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTileAssetTest,
    ::testing::Values(
        BadTileCase{"wrongKind", R"({"kind": "scene", "version": 1, "type": "Tile"})", "kind"},
        BadTileCase{"noType", R"({"kind": "tile", "version": 1})", "type"},
        BadTileCase{"unknownType", R"({"kind": "tile", "version": 1, "type": "Nope"})", "Nope"},
        BadTileCase{"baseClass", R"({"kind": "tile", "version": 1, "type": "TileBase"})", "TileBase"},
        BadTileCase{"unknownField", R"({"kind": "tile", "version": 1, "type": "Tile", "solid": 1})",
                    "unknown field \"solid\""},
        BadTileCase{"badValue", R"({"kind": "tile", "version": 1, "type": "Tile", "color": 3})",
                    "Tile.color"},
        BadTileCase{"missingSprite",
                    R"({"kind": "tile", "version": 1, "type": "Tile", "sprite": "art/none.svg"})",
                    "Tile.sprite"},
        BadTileCase{"notJson", R"({"kind": "tile", )", "Bad.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileAssetTest, SceneLayout_placesTheInitialCells_andReportsUnknownCharacters) {
    content.Write("tiles/Wall.json", R"({"kind": "tile", "version": 1, "type": "Tile"})");
    // The last row lies at the origin's y and earlier rows above it, so "####" fills y = 2 and
    // "#..#" y = 3, from x = -1. That makes 4 + 2 = 6 tiles, with the first dot at {0, 3}. A dot
    // leaves its cell empty without a legend entry.
    content.Write("scenes/Level.json", R"({"kind": "scene", "version": 1, "objects": [
        {"name": "Map", "components": [{"type": "Tilemap", "tiles": {
            "origin": [-1, 2], "legend": {"#": "tiles/Wall"},
            "rows": ["#..#",
                     "####"]}}]}]})");
    ASSERT_TRUE(driver->LoadScene("Level")) << LastMessage();
    auto* map = driver->GetWorld().FindComponent<Tilemap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->TileCount(), 6);
    EXPECT_TRUE(map->HasTile({-1, 2}));
    EXPECT_TRUE(map->HasTile({2, 3}));
    EXPECT_FALSE(map->HasTile({0, 3}));
    EXPECT_EQ(map->GetCellBounds(), (CellBounds{{-1, 2}, {3, 4}}));

    // The "x" has no legend entry. Rows and columns in the report count from 0 in the order
    // written, so it is found at rows[1], column 1.
    content.Write("scenes/Broken.json", R"({"kind": "scene", "version": 1, "objects": [
        {"name": "Map", "components": [{"type": "Tilemap", "tiles": {
            "legend": {"#": "tiles/Wall"}, "rows": ["#", "#x"]}}]}]})");
    EXPECT_FALSE(driver->LoadScene("Broken"));
    EXPECT_NE(LastMessage().find("rows[1]"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("column 1"), std::string::npos) << LastMessage();
}

} // namespace
} // namespace vx::test
