/*
 * Turns a tile's JSON file into a live tile, and supplies hooks that do nothing for classes that
 * don't override them. Loading checks the file's kind and version, finds the class by its type
 * name in the registry, builds an instance with that type's factory and lets each remaining JSON
 * key write one field. The tile is handed out as const, and only when no field reported an error.
 */
#include "engine/world/TileBase.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/world/TileRegistry.h"
#include "engine/world/Tilemap.h"

namespace vx {

// Written by hand because BuildTileType needs a Super class, which the root lacks. base stays
// null, which ends the walks in IsA and AllFields, and factory stays empty, so LoadAsset refuses a
// file of type TileBase.
const TileType& TileBase::StaticType() {
    static const TileType type = [] {
        TileType t;
        t.name = "TileBase";
        return t;
    }();
    return type;
}

namespace {
[[maybe_unused]] const bool vxTileRegisteredTileBase = TileRegistry::Instance().Add(&TileBase::StaticType());

std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (const auto& e : errors)
        out += (out.empty() ? "" : "; ") + e;
    return out;
}
} // namespace

void TileBase::RefreshTile(Vec2i, Tilemap&) const {}

void TileBase::GetTileData(Vec2i, const Tilemap&, TileData&) const {}

bool TileBase::GetTileAnimationData(Vec2i, const Tilemap&, TileAnimationData&) const {
    return false;
}

std::shared_ptr<const TileBase> TileBase::LoadAsset(AssetLibrary& assets, const std::string& path,
                                                    std::string& error) {
    std::string file = path.ends_with(".json") ? path : path + ".json";
    std::string where = "content/" + file;
    auto doc = assets.ReadJson(file, error);
    if (!doc) return nullptr;
    if (!CheckKind(*doc, "tile", 1, where, error)) return nullptr;
    auto typeName = doc->find("type");
    if (typeName == doc->end() || !typeName->is_string()) {
        error = where + ": type: must name a tile class";
        return nullptr;
    }
    const TileType* type = TileRegistry::Instance().Find(typeName->get<std::string>());
    if (!type || !type->factory) {
        error =
            where + ": type: \"" + typeName->get<std::string>() + "\" is not a tile class that can be used";
        return nullptr;
    }

    std::shared_ptr<TileBase> tile = type->factory();
    std::vector<std::string> errors;
    FieldReader reader(assets, errors, nullptr, where + ": " + type->name);
    const auto fields = type->AllFields();
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (it.key() == "kind" || it.key() == "version" || it.key() == "type") continue;
        const TileField* field = nullptr;
        // With no break the last match wins; AllFields lists bases first, so a derived class's
        // field hides a base field of the same name.
        for (const TileField* f : fields)
            if (f->name == it.key()) field = f;
        if (!field)
            reader.Error("unknown field \"" + it.key() + "\"");
        else
            field->read(*tile, it.value(), reader.Sub("." + it.key()));
    }
    if (!errors.empty()) {
        error = JoinErrors(errors);
        return nullptr;
    }
    tile->path_ = path;
    return tile;
}

} // namespace vx
