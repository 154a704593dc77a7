// The character maps of a level file ("tiles", "terrain", "legend") and its
// placed objects ("objects"): see LevelFile.h.

#include <algorithm>

#include "engine/core/TypeInfo.h"
#include "game/level/file/LevelFileReader.h"
#include "game/level/grid/Directions.h"

namespace vx {

namespace {

// PlaceSymbols recognises generators by this path, so a legend character that places this template
// also counts towards the limit of one.
const char* const GENERATOR = "prefabs/level/Generator";

// Entries with only a path are tiles and stay in the map layout; those marked true are templates,
// which become separate objects. G and g share one template and differ only in the facing
// override.
std::vector<LevelSymbol> TileSymbols() {
    return {{'#', "tiles/Wall"},
            {'B', "tiles/Breakable"},
            {'M', "tiles/Metal"},
            {'<', "tiles/ConveyorLeft"},
            {'>', "tiles/ConveyorRight"},
            {'{', "tiles/MetalConveyorLeft"},
            {'}', "tiles/MetalConveyorRight"},
            {'-', "tiles/Platform"},
            {'u', "tiles/Unblockable"},
            {'G', GENERATOR, true},
            {'g', GENERATOR, true, {{"", {{"Generator", {{"blueprintFacing", LEFT}}}}}}},
            {'E', "prefabs/level/Exit", true},
            {'L', "prefabs/level/Elevator", true},
            {'o', "prefabs/level/BubbleSpawn", true},
            {'*', "prefabs/level/Lamp", true}};
}

// The built-in terrain characters are all tiles; a template gets into this map only through the
// file's legend.
std::vector<LevelSymbol> TerrainSymbols() {
    return {{'~', "tiles/Water"}, {'^', "tiles/Updraft"}, {'=', "tiles/Track"}};
}

bool Empty(char c) {
    return c == ' ' || c == '.';
}

// The pointer leads into the given list, so it must not be kept across a push_back.
const LevelSymbol* FindSymbol(const std::vector<LevelSymbol>& symbols, char c) {
    for (const LevelSymbol& s : symbols)
        if (s.symbol == c) return &s;
    return nullptr;
}

// Bytes outside printable ASCII are shown by number: a tab gives "byte 9". The unsigned cast keeps
// high bytes positive, for example 195 instead of -61.
std::string Shown(char c) {
    if (c >= 0x20 && c < 0x7f) return std::string("'") + c + "'";
    return "byte " + std::to_string(static_cast<unsigned char>(c));
}

/// The last part of a content path: "prefabs/level/Exit" → "Exit".
std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Asks the type registry whether Generator has the field that the g symbol overrides, so that
// PlaceSymbols can report g at its place in the map when the field is absent.
bool LeftFacingGenerators() {
    const TypeInfo* generator = TypeRegistry::Instance().Find("Generator");
    if (!generator) return false;
    for (const FieldInfo* f : generator->AllFields())
        if (f->name == "blueprintFacing") return true;
    return false;
}

} // namespace

// Builds both symbol lists: the built-in characters first, then the file's own, which are added to
// both lists and so work in either map.
void LevelFile::Reader::ReadLegend() {
    // Filled before the early return, so a file without a legend still has the built-in
    // characters.
    tileSymbols = TileSymbols();
    terrainSymbols = TerrainSymbols();
    const Json* legend = Get("legend");
    if (!legend) return;
    if (!legend->is_object()) return Error("legend", "expected an object of characters");
    for (auto it = legend->begin(); it != legend->end(); ++it) {
        const std::string place = "legend." + it.key();
        // The size counts bytes, so a character outside ASCII, which takes two or more in UTF-8,
        // is refused.
        if (it.key().size() != 1) {
            Error(place, "a legend key is one character");
            continue;
        }
        const char c = it.key()[0];
        // Both lists are searched, so a character with a meaning in one map cannot be redefined
        // for the other: ~ is refused even if only "tiles" would use it.
        if (Empty(c) || FindSymbol(tileSymbols, c) || FindSymbol(terrainSymbols, c)) {
            Error(place, Shown(c) + " already has a meaning");
            continue;
        }
        LevelSymbol s;
        s.symbol = c;
        if (it->is_string()) {
            s.path = it->get<std::string>();
        } else if (it->is_object() && it->contains("template") && (*it)["template"].is_string()) {
            // A stray field is reported but the character is still added, so the maps do not
            // report it as unknown as well.
            for (auto f = it->begin(); f != it->end(); ++f)
                if (f.key() != "template" && f.key() != "overrides")
                    Error(place + "." + f.key(), "unknown field");
            s.path = (*it)["template"].get<std::string>();
            s.object = true;
            if (it->contains("overrides")) s.overrides = (*it)["overrides"];
        } else {
            Error(place, "expected a tile asset path or {\"template\": path}");
            continue;
        }
        tileSymbols.push_back(s);
        terrainSymbols.push_back(s);
    }
}

/// The rows of a map, when its shape is sound (false, with the error, when not:
/// nothing more of the maps is read then).
bool LevelFile::Reader::ReadRows(const char* key, std::vector<std::string>& rows) {
    rows.clear();
    const Json* v = Get(key);
    // An absent map counts as sound and leaves no rows; ReadMaps then insists on "tiles" but
    // accepts a missing "terrain".
    if (!v) return true;
    if (!v->is_array()) {
        Error(key, "expected an array of rows (strings), top row first");
        return false;
    }
    if (v->size() > static_cast<std::size_t>(MAX_ROWS)) {
        Error(key, "has " + std::to_string(v->size()) + " rows; a level has at most " +
                       std::to_string(MAX_ROWS));
        return false;
    }
    for (std::size_t r = 0; r < v->size(); ++r) {
        const Json& row = (*v)[r];
        const std::string place = std::string(key) + " row " + std::to_string(r + 1);
        if (!row.is_string()) {
            Error(place, "expected a string, found " + DescribeJson(row));
            return false;
        }
        // Taken by reference, so the length is checked before the row is copied. It is a length in
        // bytes, which equals columns for ASCII text.
        const std::size_t length = row.get_ref<const std::string&>().size();
        if (length > static_cast<std::size_t>(MAX_COLUMNS)) {
            Error(place, "has " + std::to_string(length) + " characters; a level has at most " +
                             std::to_string(MAX_COLUMNS) + " columns");
            return false;
        }
        // Each row is held to the first one's length, so the result is a rectangle and later code
        // can use one width for the whole map.
        if (!rows.empty() && length != rows.front().size()) {
            Error(place, "has " + std::to_string(length) + " characters where the first row has " +
                             std::to_string(rows.front().size()) + " (rows must be equally long)");
            return false;
        }
        rows.push_back(row.get<std::string>());
    }
    return true;
}

void LevelFile::Reader::ReadMaps() {
    // Kept in a variable so that "terrain" is read, and its errors reported, even when "tiles" is
    // faulty.
    const bool tilesSound = ReadRows("tiles", tileRows);
    if (!ReadRows("terrain", terrainRows) || !tilesSound) return;
    if (!Get("tiles")) return Error("tiles", "a level needs its tile map");
    if (tileRows.empty() || tileRows.front().empty()) return Error("tiles", "the tile map is empty");
    // Both sizes are 0 until here. If a return above leaves them so, CellInside accepts no cell.
    out.height_ = static_cast<int>(tileRows.size());
    out.width_ = static_cast<int>(tileRows.front().size());
    // Equal sizes are required because PlaceSymbols looks up the terrain under an elevator with
    // the tile map's row and column.
    if (!terrainRows.empty() &&
        (terrainRows.size() != tileRows.size() || terrainRows.front().size() != tileRows.front().size()))
        return Error("terrain", "must have as many rows and columns as \"tiles\" (" +
                                    std::to_string(out.width_) + " × " + std::to_string(out.height_) + ")");
    // One counter serves both maps, so a generator in each is reported as a second one.
    int generators = 0;
    PlaceSymbols(tileRows, tileSymbols, "tiles", out.tileLayout_, out.tileObjects_, generators);
    PlaceSymbols(terrainRows, terrainSymbols, "terrain", out.terrainLayout_, out.terrainObjects_, generators);
    if (generators == 0) Error("tiles", "no generator (G or g) in the level");
}

// Splits a map into a layout of tiles and a list of objects. With the rows "#########", "#G
// E#", "#########", the G in the middle row becomes Generator_1_1 at cell (1, 1) and the E becomes
// Exit_7_1, while the layout keeps "#       #" for that row.
void LevelFile::Reader::PlaceSymbols(const std::vector<std::string>& rows,
                                     const std::vector<LevelSymbol>& symbols, const char* key, Json& layout,
                                     std::vector<Json>& objects, int& generators) {
    Json legend = Json::object();
    Json mapRows = Json::array();
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
        std::string row = rows[static_cast<std::size_t>(r)];
        for (std::size_t i = 0; i < row.size(); ++i) {
            const char c = row[i];
            if (Empty(c)) continue;
            // Rows are listed from the top but y counts from the bottom: with 3 rows, r = 0 gives
            // y = 2 and r = 2 gives y = 0.
            const Vec2i cell{static_cast<int>(i), height - 1 - r};
            const std::string place = std::string(key) + " row " + std::to_string(r + 1) + ", column " +
                                      std::to_string(i + 1) + " (cell " + std::to_string(cell.x) + ", " +
                                      std::to_string(cell.y) + ")";
            const LevelSymbol* s = FindSymbol(symbols, c);
            if (!s) {
                Error(place, "unknown character " + Shown(c));
                continue;
            }
            if (!s->object) {
                // Only tile characters that occur in the map enter the layout's legend; a repeat
                // writes the same path again.
                legend[std::string(1, c)] = s->path;
                continue;
            }
            // The layout's legend has no entry for object characters, so the cell is blanked in
            // this copy of the row.
            row[i] = ' ';
            // The path test comes first, so the counter rises only for generators; the error
            // starts with the second one.
            if (s->path == GENERATOR && ++generators > 1)
                Error(place, "a second generator (a level has one)");
            if (c == 'g' && !LeftFacingGenerators())
                Error(place, "a generator facing left (g) is not available");
            const bool elevator = c == 'L';
            // The legend cannot redefine L, and the terrain list lacks it, so an L found here is
            // in the tile map. The indices fit the terrain because ReadMaps has compared the
            // sizes; the empty test covers a level without terrain.
            if (elevator && (terrainRows.empty() || terrainRows[static_cast<std::size_t>(r)][i] != '='))
                Error(place, "an elevator must stand on a track cell ('=' in \"terrain\")");
            Json description = {
                {"template", s->path},
                {"name", BaseName(s->path) + "_" + std::to_string(cell.x) + "_" + std::to_string(cell.y)},
                {"position", {cell.x, cell.y}}};
            if (!s->overrides.empty()) description["overrides"] = s->overrides;
            (elevator ? out.terrainObjects_ : objects).push_back(std::move(description));
        }
        mapRows.push_back(row);
    }
    layout = {{"origin", {0, 0}}, {"legend", legend}, {"rows", mapRows}};
}

// Checks in two stages: anything but two whole numbers is a shape error, while whole numbers too
// large for int count as outside the map. In a map of 20 by 10 cells, [19, 9] is the last cell
// accepted and [20, 0] is refused. Use the output cell only when the result is true, as it is set
// before the range test.
bool LevelFile::Reader::CellInside(const Json& cell, const std::string& place, Vec2i& at) {
    const bool pair = cell.is_array() && cell.size() == 2;
    const auto x = pair ? JsonInteger<int>(cell[0]) : std::nullopt;
    const auto y = pair ? JsonInteger<int>(cell[1]) : std::nullopt;
    if (!pair || !cell[0].is_number_integer() || !cell[1].is_number_integer()) {
        Error(place + ".cell", "expected [x, y] in whole cells");
        return false;
    }
    if (!x || !y) {
        Error(place + ".cell", cell.dump() + " is outside the map (" + std::to_string(out.width_) + " × " +
                                   std::to_string(out.height_) + " cells)");
        return false;
    }
    at = {*x, *y};
    if (at.x < 0 || at.y < 0 || at.x >= out.width_ || at.y >= out.height_) {
        Error(place + ".cell", "[" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                   "] is outside the map (" + std::to_string(out.width_) + " × " +
                                   std::to_string(out.height_) + " cells)");
        return false;
    }
    return true;
}

void LevelFile::Reader::ReadObjects() {
    const Json* list = Get("objects");
    if (!list) return;
    if (!list->is_array()) return Error("objects", "expected an array of objects");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& o = (*list)[i];
        const std::string place = "objects[" + std::to_string(i) + "]";
        if (!o.is_object()) {
            Error(place, "expected an object");
            continue;
        }
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key() != "type" && it.key() != "template" && it.key() != "cell" && it.key() != "size" &&
                it.key() != "fields" && it.key() != "overrides" && it.key() != "name")
                Error(place + "." + it.key(), "unknown field");
        Vec2i cell;
        // A missing cell is passed on as null, so CellInside reports it like any other malformed
        // one.
        if (!CellInside(o.contains("cell") ? o["cell"] : Json(), place, cell)) continue;
        // Equal when both keys are present or both are missing, and either case is an error.
        if (o.contains("type") == o.contains("template")) {
            Error(place, "give either \"type\" (a component) or \"template\"");
            continue;
        }
        Json description = {{"position", {cell.x, cell.y}}};
        if (o.contains("template")) {
            if (!o["template"].is_string())
                Error(place + ".template", "expected a content path");
            else
                description["template"] = o["template"];
            if (o.contains("overrides")) description["overrides"] = o["overrides"];
            if (o.contains("fields") || o.contains("size"))
                Error(place, "\"fields\" and \"size\" go with \"type\"");
        } else {
            AddComponentObject(o, place, description);
        }
        const std::string base = description.contains("template") ? BaseName(description["template"].get<std::string>())
                                 : o["type"].is_string()   ? o["type"].get<std::string>()
                                                           : "Object";
        // Without a usable name, one is made from the base and the cell, such as Exit_7_1.
        description["name"] = o.contains("name") && o["name"].is_string()
                           ? o["name"].get<std::string>()
                           : base + "_" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
        // Also reached after some errors above; such an entry is never used, because Read then
        // returns nothing.
        out.tileObjects_.push_back(std::move(description));
    }
}

// Fills the description with a single component of the given type and, if "size" is present, a
// trigger area. An early return can leave it half filled, but the recorded error rejects the file.
void LevelFile::Reader::AddComponentObject(const Json& o, const std::string& place, Json& description) {
    const Json& type = o["type"];
    if (!type.is_string() || !TypeRegistry::Instance().Find(type.get<std::string>()))
        return Error(place + ".type", "not a component class: " + type.dump());
    Json component = o.contains("fields") ? o["fields"] : Json::object();
    if (!component.is_object()) return Error(place + ".fields", "expected an object of fields");
    // Set after the fields are copied, so a "type" among them cannot replace the checked one.
    component["type"] = type;
    description["components"] = Json::array({component});
    if (!o.contains("size")) return;
    const Json& size = o["size"];
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() ||
        size[0].get<double>() <= 0 || size[1].get<double>() <= 0)
        return Error(place + ".size", "expected [width, height] in cells, both above 0");
    if (!TypeRegistry::Instance().Find("BoxCollider2D"))
        return Error(place + ".size", "an area needs 2D colliders, which this build lacks");
    const double w = size[0].get<double>(), h = size[1].get<double>();
    // The offset is half the size, which puts the box's low corner on the object's position: size
    // [1, 2] gives offset [0.5, 1], an area one cell wide and two high starting at the given cell.
    description["components"].push_back(
        {{"type", "BoxCollider2D"}, {"size", {w, h}}, {"offset", {w / 2, h / 2}}, {"isTrigger", true}});
}

} // namespace vx
