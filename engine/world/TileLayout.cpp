/*
 * Reads and writes the character drawing that gives a tile map its first cells. Read takes the
 * origin, legend and rows in whatever order the keys come, then checks the drawn characters
 * against the legend. ReadLegend loads the tile assets as it goes, and TileFor later looks
 * characters up in that list. Mistakes go to the reader and reading carries on past them, so one
 * pass can report several.
 */
#include "engine/world/TileLayout.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/world/TileBase.h"

namespace vx {

namespace {
bool IsEmptySymbol(char c) {
    return c == ' ' || c == '.';
}

void ReadLegend(const Json& j, TileLayout& v, const FieldReader& r) {
    if (!j.is_object()) return r.Error("expected an object of characters and tile paths");
    for (auto it = j.begin(); it != j.end(); ++it) {
        FieldReader at = r.Sub("[\"" + it.key() + "\"]");
        // size() counts bytes, so a letter such as é, two bytes in UTF-8, is refused as well.
        if (it.key().size() != 1 || IsEmptySymbol(it.key()[0])) {
            at.Error("a key must be one character other than a space or \".\"");
            continue;
        }
        if (!it.value().is_string()) {
            at.Error("expected a tile's content path, found " + DescribeJson(it.value()));
            continue;
        }
        TileLayout::Key key{it.key()[0], it.value().get<std::string>(), nullptr};
        key.tile = r.Assets().Load<TileBase>(key.path);
        if (!key.tile) at.Error("cannot load tile \"" + key.path + "\"");
        // Kept with a null tile even when the load failed: CheckRows then knows the symbol and
        // does not complain again wherever it is drawn, and TileFor answers nullptr for it.
        v.legend.push_back(std::move(key));
    }
}

void CheckRows(const TileLayout& v, const FieldReader& r) {
    for (std::size_t row = 0; row < v.rows.size(); ++row)
        for (std::size_t col = 0; col < v.rows[row].size(); ++col) {
            char c = v.rows[row][col];
            if (IsEmptySymbol(c)) continue;
            bool known = false;
            for (const auto& k : v.legend)
                known = known || k.symbol == c;
            // Row and column in the message count from 0: an unknown 'x' in the rows "##", "#x" is
            // reported at rows[1], column 1.
            if (!known)
                r.Sub(".rows[" + std::to_string(row) + "]")
                    .Error("column " + std::to_string(col) + ": character '" + std::string(1, c) +
                           "' is not in the legend");
        }
}
} // namespace

std::shared_ptr<const TileBase> TileLayout::TileFor(char symbol) const {
    if (IsEmptySymbol(symbol)) return nullptr;
    for (const Key& k : legend)
        if (k.symbol == symbol) return k.tile;
    return nullptr;
}

void FieldCodec<TileLayout>::Read(const Json& j, TileLayout& v, const FieldReader& r) {
    if (!j.is_object()) return r.Error("expected an object with \"origin\", \"legend\" and \"rows\"");
    v = TileLayout{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "origin") {
            const Json& o = it.value();
            const bool pair = o.is_array() && o.size() == 2;
            const auto x = pair ? JsonInteger<int>(o[0]) : std::nullopt;
            const auto y = pair ? JsonInteger<int>(o[1]) : std::nullopt;
            if (!x || !y)
                r.Sub(".origin").Error("expected [x, y] in whole numbers, found " + o.dump());
            else
                v.origin = {*x, *y};
        } else if (key == "legend") {
            ReadLegend(it.value(), v, r.Sub(".legend"));
        } else if (key == "rows") {
            FieldCodec<std::vector<std::string>>::Read(it.value(), v.rows, r.Sub(".rows"));
        } else {
            r.Error("unknown key \"" + key + "\"");
        }
    }
    // Waits until the loop is done because the rows may come before the legend.
    CheckRows(v, r);
}

// Saves each legend entry's content path, not the loaded tile.
Json FieldCodec<TileLayout>::Write(const TileLayout& v, const FieldWriter&) {
    Json legend = Json::object();
    for (const auto& k : v.legend)
        legend[std::string(1, k.symbol)] = k.path;
    return Json{{"origin", Json::array({v.origin.x, v.origin.y})}, {"legend", legend}, {"rows", v.rows}};
}

} // namespace vx
