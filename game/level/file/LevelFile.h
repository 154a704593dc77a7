#pragma once
// A level file: the content of one test level, content/levels/<test name>.json
// (JSON, comments allowed). Its scene is the shared level template scene
// (TEMPLATE_SCENE) with this file's values, tile maps and objects put in.
//
//   { "kind": "level", "version": 1,
//     "controls": "upgrade" | "deploy" | "command",  "securityCommands": 1..4 (command only),
//     "maxBlueprints": 8, "blueprintDelay": 1.5, "firstBlueprintDelay": 2.5,
//     "fastForwardMult": 4, "winFailDelay": 0.5, "testCharacter": "Z",
//     "flagOnWin": "", "underwater": false,
//     "upgrades": { "bridge": 2, "explosive": 1 },   // by plain kind (UpgradeKinds.h)
//     "special": { "kind": "unstable2", "count": 2 },  // one special kind (UpgradeKinds.h)
//     "help": [ { "expression": "HAPPY", "text": "..." } ],  "win": [ ... ],
//     "tiles":   [ "#########", "#G     E#", "#########" ],  // top row first; bottom row is y = 0
//     "terrain": [ "         ", "   ~~~   ", "         " ],  // same size as "tiles"
//     "legend":  { "w": "tiles/Water", "j": { "template": "prefabs/level/WaterJet" } },
//     "objects": [ { "type": "GridObject", "cell": [4, 2], "size": [1, 2], "fields": { "solid": true } },
//                  { "template": "prefabs/level/Exit", "cell": [7, 1], "overrides": { ... } } ],
//     "view": [-2, -2, 12, 6] }   // optional: the cells the camera frames (below)
//
// Characters of "tiles": # wall, B breakable wall, M metal wall, < > conveyors
// moving left/right, { } metal conveyors, - platform (floor, not solid), u an
// unblockable empty cell, space or . nothing; objects standing in a cell: G the
// generator (blueprints face right), g (face left), E exit, L elevator (on a
// track cell), o bubble spawner, * lamp. Characters of "terrain": ~ water,
// ^ updraft, = elevator track. The legend adds characters for either map: a
// tile asset path, or a template placed in the cell.
//
// The view: the camera frames the cells [x, xMax) × [y, yMax) of "view" (the
// scroll panel's play area lies one cell inside them at the low edges and two
// at the high ones). Without "view" it frames the whole map and a margin
// around it (Margins: at least VIEW_MARGIN cells, more below and beside a tall
// or wide map), so that the bars along the screen's edges cover no more than
// the margin and the map's outer walls when the whole level is shown.
//
// The template scene holds a root object "Level" (component Level) with a child
// "Tiles" (the level tile map), which holds "Terrain" (the terrain tile map).
// Placed objects go below "Tiles" at their cell's origin; elevators below
// "Terrain", whose track tiles they follow.
//
// A map is at most MAX_COLUMNS wide and MAX_ROWS high.
//
// Anything wrong (an unknown field or character, ragged rows, no generator or
// more than one, an elevator off a track, an object outside the map, a value of
// the wrong type) is reported with the file, the row and column or the field,
// and nothing of the file is used.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/world/Vec2i.h"

namespace vx {

class LevelFile {
public:
    static constexpr const char* TEMPLATE_SCENE = "levels/template/LevelScene.json";
    /// The least room, in cells, the view keeps around the map on every side.
    static constexpr int VIEW_MARGIN = 1;
    /// The room the view keeps beyond the map's sides, top and bottom, for the bars.
    struct ViewMargins {
        int sides = VIEW_MARGIN, top = VIEW_MARGIN, bottom = VIEW_MARGIN;
    };
    ViewMargins Margins() const;
    /// How far from the origin a "view" bound may lie.
    static constexpr int MAX_VIEW_CELL = 4096;
    /// The largest map a level may have, in cells (the shipped levels stay below 20 × 10).
    static constexpr int MAX_COLUMNS = 256, MAX_ROWS = 256;

    /// Reads and checks a parsed level file; nothing (and `errors` filled) when it is wrong.
    static std::optional<LevelFile> Read(const Json& doc, const std::string& file,
                                         std::vector<std::string>& errors);
    /// The level's scene: `templateScene` with this file put in. Nothing, with `error`
    /// set, when the template scene lacks the objects the file needs.
    Json ComposeScene(const Json& templateScene, std::string& error) const;

    Vec2i Size() const { return {width_, height_}; }
    const Json& LevelFields() const { return levelFields_; }

private:
    struct Reader;
    void FrameCamera(Json& objects) const;
    std::string file_;
    int width_ = 0, height_ = 0;
    Json levelFields_ = Json::object();     // fields of the Level component
    Json generatorFields_ = Json::object(); // fields of the Generator component
    Json tileLayout_ = Json::object();      // TileLayout of "Tiles"
    Json terrainLayout_ = Json::object();   // TileLayout of "Terrain"
    std::vector<Json> tileObjects_;         // objects below "Tiles"
    std::vector<Json> terrainObjects_;      // objects below "Terrain"
};

} // namespace vx
