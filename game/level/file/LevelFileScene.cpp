// Putting a level file into the shared level template scene: see LevelFile.h.

#include "game/level/file/LevelFile.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

Json* FindByName(Json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    for (Json& o : list)
        if (o.is_object() && o.contains("name") && o["name"] == name) return &o;
    return nullptr;
}

Json* FindComponent(Json& object, const std::string& type) {
    auto it = object.find("components");
    if (it == object.end() || !it->is_array()) return nullptr;
    for (Json& c : *it)
        if (c.is_object() && c.contains("type") && c["type"] == type) return &c;
    return nullptr;
}

Json& Children(Json& object) {
    Json& children = object["children"];
    if (!children.is_array()) children = Json::array();
    return children;
}

} // namespace

namespace {
/// Cells of margin beyond the map on a side where a bar may cover up to
/// `share` of the view, when the whole play area is shown: enough that the
/// bar covers no more than the margin and the map's outer cell. `across` is
/// the extent of the map and of the margin on the other side.
int Margin(float share, int across) {
    const auto cells = static_cast<int>(std::ceil((share * static_cast<float>(across) - 1) / (1 - share)));
    return std::max(LevelFile::VIEW_MARGIN, cells);
}
} // namespace

LevelFile::ViewMargins LevelFile::Margins() const {
    // The selection bar along the bottom takes up to a fifth of the screen's
    // height; the toolbar up to a twelfth of its width in landscape (on either
    // side, by the player's hand) and of its height upright, at the top.
    ViewMargins m;
    m.sides = Margin(1.0f / 12, width_ + VIEW_MARGIN);
    m.top = Margin(1.0f / 12, height_ + VIEW_MARGIN);
    m.bottom = Margin(0.2f, height_ + m.top);
    return m;
}

void LevelFile::FrameCamera(Json& objects) const {
    // The first view shows the whole map at 16:9 with half a cell to spare; the
    // scroll panel takes over from there.
    Json* camera = FindByName(objects, "Main Camera");
    if (!camera) return;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    (*camera)["position"] = {w / 2, h / 2, -10};
    if (Json* c = FindComponent(*camera, "Camera"))
        (*c)["orthographicSize"] = std::max(h / 2, w / 2 / (16.0f / 9.0f)) + 0.5f;
}

Json LevelFile::ComposeScene(const Json& templateScene, std::string& error) const {
    Json scene = templateScene;
    Json* level = scene.contains("objects") ? FindByName(scene["objects"], "Level") : nullptr;
    Json* controller = level ? FindComponent(*level, "Level") : nullptr;
    Json* tiles = level ? FindByName(Children(*level), "Tiles") : nullptr;
    Json* tileMap = tiles ? FindComponent(*tiles, "Tilemap") : nullptr;
    Json* terrain = tiles ? FindByName(Children(*tiles), "Terrain") : nullptr;
    Json* terrainMap = terrain ? FindComponent(*terrain, "Tilemap") : nullptr;
    if (!controller || !tileMap || !terrainMap) {
        error = std::string("content/") + TEMPLATE_SCENE +
                ": needs a root object \"Level\" with a Level, its child \"Tiles\" with a Tilemap and "
                "below that \"Terrain\" with a Tilemap";
        return {};
    }
    for (auto it = levelFields_.begin(); it != levelFields_.end(); ++it)
        (*controller)[it.key()] = *it;
    // Unless the file names its view: the whole map and a margin as the play
    // area, which lies one cell inside the view bounds at their low edges and
    // two at their high ones.
    if (!levelFields_.contains("viewCells")) {
        const ViewMargins m = Margins();
        (*controller)["viewCells"] = {-m.sides - 1, -m.bottom - 1, width_ + m.sides + 2, height_ + m.top + 2};
    }
    (*tileMap)["tiles"] = tileLayout_;
    if (!terrainLayout_.empty()) (*terrainMap)["tiles"] = terrainLayout_;

    // Terrain first: it is one of the tile map's children, which grow below.
    Json& terrainChildren = Children(*terrain);
    for (const Json& description : terrainObjects_)
        terrainChildren.push_back(description);
    Json& tileChildren = Children(*tiles);
    for (Json description : tileObjects_) {
        if (description.contains("template") && description["template"] == "prefabs/level/Generator" &&
            !generatorFields_.empty())
            for (auto it = generatorFields_.begin(); it != generatorFields_.end(); ++it)
                description["overrides"][""]["Generator"][it.key()] = *it;
        tileChildren.push_back(std::move(description));
    }
    FrameCamera(scene["objects"]);
    return scene;
}

} // namespace vx
