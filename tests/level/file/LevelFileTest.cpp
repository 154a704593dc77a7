/*
 * Tests the level format from its JSON text to the scene built from it. The read tests parse a
 * text and hand it to LevelFile::Read, then look at the messages it adds or the level fields it
 * fills. The scene tests give the text to a LevelHarness, check whether it loaded, and look up
 * tiles, terrain and objects by cell. The last two tests turn to the files on disk: the shipped
 * levels and the example in LevelFile.h. Map rows are written from the top down but cells count
 * from the bottom left, so a row's y is the number of rows below it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Tilemap.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Elevator.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/level/file/LevelFile.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/level/tiles/LevelTile.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

/// A level file around some rows and further fields.
std::string LevelText(const std::string& rows, const std::string& more = "") {
    // The further fields go in front of the tiles, so a non-empty `more` must end with its own
    // comma, as "exits": 2, does. `rows` is pasted in as it stands and must already be a JSON
    // array.
    return R"({ "kind": "level", "version": 1, )" + more + R"( "tiles": )" + rows + "}";
}

/// A JSON array of `count` copies of one row.
std::string Rows(int count, const std::string& row) {
    // The comma goes in front of each row after the first: two copies of G give ["G", "G"], and a
    // count of 0 gives []. The row is not escaped, so it must hold no quotes or backslashes.
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? ", \"" : "\"") + row + "\"";
    return out + "]";
}

// Puts each message on its own line, so that one search covers them together and a failing test
// can print them. No errors give an empty string.
std::string Joined(const std::vector<std::string>& errors) {
    std::string out;
    for (const auto& e : errors)
        out += e + "\n";
    return out;
}

// A faulty file and the complaint it must raise. `expected` is searched for as a substring, so it
// may stop early, as "f.json: view: expected" does, and leave the rest of the wording free to
// change.
struct Rejected {
    const char* what;
    std::string text;
    std::string expected; // a part of one message
};

TEST(LevelFile_read, faultyFiles_areRejectedNamingFileAndPlace) {
    // A map with nothing wrong in it: 5 × 3 cells, the generator at (1, 1), the exit at (3, 1). In
    // the cases that use it, the field added in front is the one fault.
    const std::string good = R"(["#####", "#G E#", "#####"])";
    // Messages count rows and columns from 1 at the top left, cells from 0 at the bottom left: the
    // Q in row 2, column 5 of three rows is cell x = 5 - 1 = 4, y = 3 - 2 = 1. The oversized
    // numbers would look harmless if cut to 32 bits: 4294967297 is 2^32 + 1 and would become
    // version 1 or cell 1, and 4294967296 would become a count of 0.
    const std::vector<Rejected> cases = {
        {"unknown field", LevelText(good, R"("exits": 2,)"), "f.json: exits: unknown field"},
        {"view of three numbers", LevelText(good, R"("view": [0, 0, 5],)"),
         "f.json: view: expected [x, y, xMax, yMax] in whole cells"},
        {"view in fractions", LevelText(good, R"("view": [0, 0.5, 5, 3],)"), "f.json: view: expected"},
        {"view far away", LevelText(good, R"("view": [0, 0, 5, 99999999],)"), "f.json: view: expected"},
        {"view without width", LevelText(good, R"("view": [3, 0, 3, 3],)"),
         "f.json: view: xMax and yMax must lie above x and y"},
        {"unknown character", LevelText(R"(["#####", "#G EQ", "#####"])"),
         "f.json: tiles row 2, column 5 (cell 4, 1): unknown character 'Q'"},
        {"ragged rows", LevelText(R"(["#####", "#G E#", "####"])"),
         "f.json: tiles row 3: has 4 characters where the first row has 5"},
        {"no generator", LevelText(R"(["#####", "#  E#", "#####"])"), "f.json: tiles: no generator"},
        {"two generators", LevelText(R"(["#####", "#GgE#", "#####"])"),
         "f.json: tiles row 2, column 3 (cell 2, 1): a second generator"},
        {"elevator off a track", LevelText(R"(["#####", "#GLE#", "#####"])"),
         "f.json: tiles row 2, column 3 (cell 2, 1): an elevator must stand on a track cell"},
        {"exit outside the map",
         LevelText(good, R"("objects": [ { "template": "prefabs/level/Exit", "cell": [5, 1] } ],)"),
         "f.json: objects[0].cell: [5, 1] is outside the map (5 × 3 cells)"},
        {"terrain of another size", LevelText(good, R"("terrain": ["     ", "     "],)"),
         "f.json: terrain: must have as many rows and columns"},
        {"terrain character", LevelText(good, R"("terrain": ["     ", "  # ~", "     "],)"),
         "f.json: terrain row 2, column 3 (cell 2, 1): unknown character '#'"},
        {"bad controls", LevelText(good, R"("controls": "steer",)"), "f.json: controls: expected"},
        {"commands outside command mode", LevelText(good, R"("securityCommands": 2,)"),
         "f.json: securityCommands: only levels with \"command\" controls"},
        {"command mode without commands", LevelText(good, R"("controls": "command",)"),
         "f.json: securityCommands: command controls need a whole number from 1 to 4"},
        {"unknown upgrade", LevelText(good, R"("upgrades": { "jump": 1 },)"),
         "f.json: upgrades.jump: unknown kind"},
        {"unstable kind among upgrades", LevelText(good, R"("upgrades": { "unstable1": 1 },)"),
         "f.json: upgrades.unstable1: unknown kind"},
        {"negative count", LevelText(good, R"("upgrades": { "bridge": -1 },)"),
         "f.json: upgrades.bridge: expected a count"},
        {"bad special", LevelText(good, R"("special": { "kind": "bridge", "count": 1 },)"),
         "f.json: special.kind"},
        {"wrong type", LevelText(good, R"("maxBlueprints": "eight",)"),
         "f.json: maxBlueprints: expected a whole number"},
        {"legend over a built-in", LevelText(good, R"("legend": { "#": "tiles/Metal" },)"),
         "f.json: legend.#: '#' already has a meaning"},
        {"wrong kind", R"({ "kind": "scene", "version": 1 })", "f.json: \"kind\" must be \"level\""},
        {"no tiles", R"({ "kind": "level", "version": 1 })", "f.json: tiles: a level needs its tile map"},
        // Ragged terrain under an elevator: reading stops at the first short row.
        {"ragged rows under an elevator", LevelText(R"(["#G#", "#  L"])", R"("terrain": ["   ", "="],)"),
         "f.json: tiles row 2: has 4 characters where the first row has 3"},
        {"ragged terrain", LevelText(R"(["#G#L", "#E#="])", R"("terrain": ["   =", "="],)"),
         "f.json: terrain row 2: has 1 characters where the first row has 4"},
        {"too wide", LevelText("[\"#G" + std::string(300, 'E') + "\"]"),
         "f.json: tiles row 1: has 302 characters; a level has at most 256 columns"},
        {"too high", LevelText(Rows(300, "G")),
         "f.json: tiles: has 300 rows; a level has at most 256"},
        // Whole numbers beyond their type are refused with the value as written.
        {"version past an int", R"({ "kind": "level", "version": 4294967297, "tiles": ["G"] })",
         "f.json: \"version\" must be a whole number from 1 to 1, found 4294967297"},
        {"cell past an int",
         LevelText(good, R"("objects": [ { "template": "prefabs/level/Exit", "cell": [4294967297, 1] } ],)"),
         "f.json: objects[0].cell: [4294967297,1] is outside the map"},
        {"count past an int", LevelText(good, R"("maxBlueprints": 2147483648,)"),
         "f.json: maxBlueprints: 2147483648 is out of range"},
        {"upgrade count past an int", LevelText(good, R"("upgrades": { "bridge": 4294967296 },)"),
         "f.json: upgrades.bridge: expected a count of 0 or more, found 4294967296"},
    };
    for (const Rejected& c : cases) {
        std::string error;
        auto doc = ParseJson(c.text, "f.json", error);
        // The text must parse, because the fault under test lies in the content and not in the
        // JSON syntax. The assertion also guards the dereference of `doc` below.
        ASSERT_TRUE(doc) << c.what << ": " << error;
        // A fresh list for each case, so that a message from an earlier one cannot satisfy this
        // one.
        std::vector<std::string> errors;
        EXPECT_FALSE(LevelFile::Read(*doc, "f.json", errors)) << c.what;
        // Other messages may stand beside the expected one; it is enough that the joined text
        // contains it.
        EXPECT_NE(Joined(errors).find(c.expected), std::string::npos) << c.what << ":\n" << Joined(errors);
    }
}

TEST(LevelFile_read, settings_becomeLevelFieldsWithUpgradeIndexes) {
    std::string error;
    auto doc = ParseJson(
        LevelText(R"(["#####", "#G E#", "#####"])",
                  R"("controls": "deploy", "maxBlueprints": 3, "upgrades": { "hover": 2, "turbo": 1 },
                                      "special": { "kind": "unstable2", "count": 4 },)"),
        "f.json", error);
    std::vector<std::string> errors;
    auto level = LevelFile::Read(*doc, "f.json", errors);
    ASSERT_TRUE(level) << Joined(errors);
    const Json& f = level->LevelFields();
    // "deploy" controls arrive as the monoSpark flag, and securityCommands becomes 0 although the
    // file does not name it.
    EXPECT_EQ(f["monoSpark"], true);
    EXPECT_EQ(f["securityCommands"], 0);
    EXPECT_EQ(f["maxBlueprints"], 3);
    // Counts sit at the index of their upgrade kind: hover 2 at index 2, turbo 1 at index 5. Kinds
    // the file leaves out get 0, and the array ends at the highest kind named, here after six
    // entries.
    EXPECT_EQ(f["upgradeCounts"], Json::array({0, 0, 2, 0, 0, 1}));
    // The special upgrade uses the same kind of index but is kept out of upgradeCounts: unstable2
    // is 7, past the end of the array above.
    EXPECT_EQ(f["specialUpgradeIndex"], 7);
    EXPECT_EQ(f["specialUpgradeCount"], 4);
    EXPECT_EQ(level->Size(), Vec2i(5, 3));
}

TEST(LevelFile_scene, aLevelFile_buildsTilesTerrainAndObjectsAtTheirCells) {
    LevelHarness run(R"({ "kind": "level", "version": 1, "maxBlueprints": 2, "firstBlueprintDelay": 4,
        // comments are allowed
        "tiles":   ["#######",
                    "#  E  #",
                    "#G L -#",
                    "#######"],
        "terrain": ["       ",
                    "    ~  ",
                    "   ==  ",
                    "       "] })");
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    Level& level = run.GetLevel();
    Tilemap& tiles = *level.tiles;
    // Two opposite corners: (0, 0) is the first character of the last row, (6, 3) the last
    // character of the first row.
    EXPECT_NE(tiles.GetTile<LevelTile>({0, 0}), nullptr);
    EXPECT_NE(tiles.GetTile<LevelTile>({6, 3}), nullptr);
    EXPECT_EQ(tiles.GetTile({1, 1}), nullptr); // the generator's cell holds no tile
    // The '-' is in row 3 of 4, column 6, so it lands in cell x = 6 - 1 = 5, y = 4 - 3 = 1. Such a
    // tile has a floor without being solid.
    const LevelTile* platform = tiles.GetTile<LevelTile>({5, 1});
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->solid);
    EXPECT_TRUE(platform->floor);
    // Terrain uses the same cell rule but fills a tilemap of its own: the '~' in row 2, column 5
    // is cell (4, 2), the first '=' in row 3, column 4 is cell (3, 1).
    EXPECT_NE(level.terrain->GetTile({4, 2}), nullptr);
    EXPECT_NE(level.terrain->GetTile({3, 1}), nullptr);

    ASSERT_TRUE(level.generator);
    EXPECT_EQ(run.CellOf(*level.generator), Vec2i(1, 1));
    // The two settings end up in different places: the first delay on the generator, the blueprint
    // limit on the level.
    EXPECT_FLOAT_EQ(level.generator->firstBlueprintDelay, 4);
    EXPECT_EQ(level.maxBlueprints, 2);
    ASSERT_EQ(level.exits.size(), 1u);
    EXPECT_EQ(run.CellOf(*level.exits[0]), Vec2i(3, 2));
    auto* elevator = run.GetEngine().GetWorld().FindComponent<Elevator>();
    ASSERT_NE(elevator, nullptr);
    // The 'L' shares cell (3, 1) with the first '=' of the terrain. That track is required: an
    // elevator on a cell without one is refused when the file is read.
    EXPECT_EQ(run.CellOf(*elevator), Vec2i(3, 1));
    EXPECT_EQ(elevator->Object().Parent(), &level.terrain->Object()); // it follows the terrain's track
}

// The camera's view bounds: by default the play area (one cell inside them at
// the low edges, two at the high ones) is the whole map and a margin for the
// bars, wider below and beside a tall or wide map; a file may name its own.
TEST(LevelFile_scene, viewBounds_theMapAndAMarginAsThePlayArea_orTheFilesOwn) {
    /// A walled map of that size with a generator and an exit on its floor.
    const auto rows = [](int width, int height) {
        Json map = Json::array();
        // Here y counts text rows from the top, so 0 is the ceiling and height - 1 the floor.
        for (int y = 0; y < height; ++y) {
            std::string row(static_cast<std::size_t>(width), y == 0 || y == height - 1 ? '#' : '.');
            row.front() = row.back() = '#';
            // The row just above the floor, cell y = 1, takes the generator at x = 1 and the exit
            // at x = 3. A map therefore needs at least 5 columns to keep the exit off the right
            // wall, and 3 rows to have such a row at all.
            if (y == height - 2) row[1] = 'G', row[3] = 'E';
            map.push_back(row);
        }
        return map.dump();
    };
    struct Case {
        int width, height;
        std::string more;
        CellBounds expected;
    };
    // Expected bounds are spelled out as map edge, margin, then the inset of the play area. For 7
    // columns the low side is 0 - M - 1 and the high side 7 + M + 2. Where a bar needs more room,
    // a 3 stands in place of M: below the 16 rows, and on both sides of the 40 columns. The view
    // given by the file is expected back exactly, with no margin or inset added.
    constexpr int M = LevelFile::VIEW_MARGIN;
    const Case cases[] = {
        {7, 3, "", {{-M - 1, -M - 1}, {7 + M + 2, 3 + M + 2}}},
        // 16 rows: a bar over a fifth of the screen covers 3.4 cells of 17 (the map and the top margin).
        {7, 16, "", {{-M - 1, -3 - 1}, {7 + M + 2, 16 + M + 2}}},
        // 40 columns: a toolbar over a twelfth covers 3.4 cells of 41.
        {40, 5, "", {{-3 - 1, -M - 1}, {40 + 3 + 2, 5 + M + 2}}},
        {7, 3, R"("view": [-3, 0, 12, 5],)", {{-3, 0}, {12, 5}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.more);
        LevelHarness run(LevelText(rows(c.width, c.height), c.more));
        // ViewBounds and the tilemap are read from the loaded level, so a failed load must end the
        // test here.
        ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
        EXPECT_EQ(run.GetLevel().ViewBounds(), c.expected);
        EXPECT_EQ(run.GetLevel().tiles->GetCellBounds(), (CellBounds{{0, 0}, {c.width, c.height}}))
            << "the map is unchanged";
    }
}

TEST(LevelFile_scene, legendAndObjects_placeTemplatesAndComponentsAtTheirCells) {
    // The legend gives a character either a template or a tile: 'k' puts an Exit prefab in its
    // cell, 'm' a metal tile. Listed objects name their cell themselves and may be a template or a
    // bare component type with fields.
    LevelHarness run(R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
        "legend": { "k": { "template": "prefabs/level/Exit" }, "m": "tiles/Metal" },
        "objects": [ { "type": "GridObject", "cell": [2, 1], "size": [1, 2], "fields": { "solid": true },
                       "name": "Crate" },
                     { "template": "prefabs/level/Exit", "cell": [5, 2] } ],
        "tiles": ["#######", "#    k#", "#G    #", "###m###"] })");
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    Level& level = run.GetLevel();
    ASSERT_EQ(level.exits.size(), 2u);
    // The 'k' in row 2 of 4, column 6 is cell (5, 2), the same cell the listed exit names. Both
    // must be kept: a shared cell does not merge or replace objects.
    EXPECT_EQ(run.CellOf(*level.exits[0]), Vec2i(5, 2)); // the legend's exit, then the listed one
    EXPECT_EQ(run.CellOf(*level.exits[1]), Vec2i(5, 2));
    EXPECT_TRUE(level.tiles->GetTile<LevelTile>({3, 0})->metal);
    // The listed object hangs below the tile map under the name the file gave it.
    SceneObject* crate = level.tiles->Object().FindChild("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->GetComponent<GridObject>()->solid);
    EXPECT_EQ(run.CellOf(*crate->GetComponent<GridObject>()), Vec2i(2, 1));
    // The "size" in the file becomes a trigger area, with an offset of half the size: 1 / 2 = 0.5
    // across and 2 / 2 = 1 up.
    auto* area = crate->GetComponent<BoxCollider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->size, Vec2(1, 2));
    EXPECT_EQ(area->offset, Vec2(0.5f, 1));
    EXPECT_TRUE(area->isTrigger);
}

TEST(LevelFile_scene, generatorCharacter_choosesTheWayItsBlueprintsFace) {
    // The same map is run once with each letter, so a difference in facing can come from the
    // generator's character alone.
    for (const auto& [symbol, facing] : {std::pair{"G", "RIGHT"}, std::pair{"g", "LEFT"}}) {
        // The symbol is spliced into the middle row, giving "#E G  #" or "#E g  #", seven
        // characters like its neighbours; a longer symbol would make the rows ragged. The short
        // delay and the limit of one keep the run brief and leave a single blueprint to look at.
        LevelHarness run(
            std::string(R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 0.1, "maxBlueprints": 1,
            "tiles": ["#######", "#E )") +
            symbol + R"(  #", "#######"] })");
        ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
        // Waits for the blueprint to be ready as well as present before its facing is read. The
        // 500 steps cap the wait, so the check below is still needed in case none came out.
        run.StepsUntil([&] { return !run.Blueprints().empty() && run.Blueprints()[0]->Ready(); }, 500);
        ASSERT_FALSE(run.Blueprints().empty()) << symbol;
        EXPECT_EQ(run.Blueprints()[0]->facing, facing) << symbol;
    }
}

TEST(LevelFile_scene, aFaultyFile_loadsNothingAndTheSceneStays) {
    // The 'X' is in the last of three rows, hence cell y = 3 - 3 = 0 in the message.
    LevelHarness run(R"({ "kind": "level", "version": 1, "tiles": ["###", "#G#", "#X#"] })");
    EXPECT_FALSE(run.Loaded());
    std::string all;
    for (const auto& p : run.Problems())
        all += p + "\n";
    EXPECT_NE(all.find("Harness.json: tiles row 3, column 2 (cell 1, 0): unknown character 'X'"),
              std::string::npos)
        << all;
    // Not even a root object may be left behind, so a refused file builds no part of its level.
    EXPECT_EQ(run.GetEngine().GetWorld().Roots().size(), 0u);
}

TEST(LevelFile_scene, everyShippedLevel_loads) {
    HeadlessDriver::Options options;
    options.contentRoot = FindContentRoot(nullptr);
    HeadlessDriver driver(options);
    LevelSceneSource::Install(driver.GetEngine());
    int count = 0;
    // Looks at files directly inside the levels folder, not in folders below it.
    for (const auto& entry : std::filesystem::directory_iterator(options.contentRoot / "levels")) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        std::vector<std::string> errors;
        // Levels are validated by bare scene name, the file name without its extension. EXPECT
        // lets the loop go on, so one run reports the faults of several levels.
        EXPECT_TRUE(driver.GetEngine().Scenes().Validate(entry.path().stem().string(), errors))
            << Joined(errors);
    }
    // Without a lower limit, an empty or wrong folder would pass, as the loop would have nothing
    // to check.
    EXPECT_GE(count, 5);
}

// The format as LevelFile.h shows it names only what exists: registered
// component types and content that is there.
TEST(LevelFile_docs, theHeadersExample_namesRegisteredTypesAndExistingContent) {
    std::filesystem::path header;
    // The header is searched for by name in the game folder beside the content root, so it may
    // move within that folder without breaking the test.
    for (const auto& e : std::filesystem::recursive_directory_iterator(FindContentRoot(nullptr).parent_path() / "game"))
        if (e.path().filename() == "LevelFile.h") header = e.path();
    ASSERT_FALSE(header.empty());
    std::ifstream in(header);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The delimiter `re` is needed because both patterns contain )" which would end a plain raw
    // string early. Group 1 is the name or path without its quotes.
    const std::regex type(R"re("type": "(\w+)")re"), path(R"re("((tiles|prefabs)/[\w/]+)")re");
    int types = 0, paths = 0;
    // A default-constructed iterator marks the end of the matches. The loop header counts them for
    // the minimum checked below.
    for (auto m = std::sregex_iterator(text.begin(), text.end(), type); m != std::sregex_iterator(); ++m, ++types)
        EXPECT_NE(TypeRegistry::Instance().Find((*m)[1].str()), nullptr) << (*m)[1];
    // Paths in the format are relative to the content root and lack the extension:
    // "prefabs/level/Exit" stands for prefabs/level/Exit.json.
    for (auto m = std::sregex_iterator(text.begin(), text.end(), path); m != std::sregex_iterator(); ++m, ++paths)
        EXPECT_TRUE(std::filesystem::exists(FindContentRoot(nullptr) / ((*m)[1].str() + ".json"))) << (*m)[1];
    // The minimums catch a header whose example was removed or laid out so differently that the
    // patterns no longer match; the loops above would then check nothing and pass.
    EXPECT_GE(types, 1);
    EXPECT_GE(paths, 3);
}

} // namespace
} // namespace vx::test
