// Putting a level file into the shared level template scene: see LevelFile.h.

#include "game/level/LevelFile.h"

namespace vx {

namespace {

// Gives a pointer into the list itself, so that ComposeScene edits the scene in place. The first
// match wins, and null stands for both a missing name and a value that is not an array.
Json* FindByName(Json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    for (Json& o : list)
        if (o.is_object() && o.value("name", std::string()) == name) return &o;
    return nullptr;
}

Json* FindComponent(Json& object, const std::string& type) {
    auto it = object.find("components");
    if (it == object.end() || !it->is_array()) return nullptr;
    for (Json& c : *it)
        if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

Json& Children(Json& object) {
    // Indexing creates the key when it is absent, and a value that is not an array is replaced by
    // an empty one, so callers can append at once.
    Json& children = object["children"];
    if (!children.is_array()) children = Json::array();
    return children;
}

} // namespace

Json LevelFile::ComposeScene(const Json& templateScene, std::string& error) const {
    Json scene = templateScene;
    Json* level = scene.contains("objects") ? FindByName(scene["objects"], "Level") : nullptr;
    Json* controller = level ? FindComponent(*level, "Level") : nullptr;
    Json* tiles = level ? FindByName(Children(*level), "Tiles") : nullptr;
    Json* tileMap = tiles ? FindComponent(*tiles, "Tilemap") : nullptr;
    Json* terrain = tiles ? FindByName(Children(*tiles), "Terrain") : nullptr;
    Json* terrainMap = terrain ? FindComponent(*terrain, "Tilemap") : nullptr;
    // Each lookup above yields null when the one before it failed, so testing these three covers
    // the whole chain.
    if (!controller || !tileMap || !terrainMap) {
        error = std::string("content/") + TEMPLATE_SCENE +
                ": needs a root object \"Level\" with a Level, its child \"Tiles\" with a Tilemap and "
                "below that \"Terrain\" with a Tilemap";
        return {};
    }
    // Fields of the level file replace the template's values key by key; keys it does not name
    // keep what the template gives.
    for (auto it = levelFields_.begin(); it != levelFields_.end(); ++it) (*controller)[it.key()] = *it;
    (*tileMap)["tiles"] = tileLayout_;
    // An empty terrain layout leaves the template's own terrain in place, whereas the tile layout
    // is replaced in every case.
    if (!terrainLayout_.empty()) (*terrainMap)["tiles"] = terrainLayout_;

    Json& tileChildren = Children(*tiles);
    // Taken by value because the generator's overrides are written into it, while the stored
    // tileObjects_ must stay unchanged.
    for (Json spec : tileObjects_) {
        if (spec.value("template", std::string()) == "prefabs/level/Generator" && !generatorFields_.empty())
            for (auto it = generatorFields_.begin(); it != generatorFields_.end(); ++it)
                spec["overrides"][""]["Generator"][it.key()] = *it;
        tileChildren.push_back(std::move(spec));
    }
    Json& terrainChildren = Children(*terrain);
    for (const Json& spec : terrainObjects_) terrainChildren.push_back(spec);
    return scene;
}

} // namespace vx
