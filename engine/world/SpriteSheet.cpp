/*
 * Turns the text of an SVG document into a sheet of named rectangles, plus a shortened copy of the
 * document when the picture is uniform along an axis. LoadAsset reads the file and passes its text
 * to FromSvg, which runs a SheetParser over it. Scan gathers the attributes, ReadSize fixes the
 * scale and the whole-picture region, and ReadViews and ReadGrid append regions that start from
 * that region's pivot and pixels per unit, so their order matters. A failing step puts a message
 * in `error` and the result is null. Find later looks a fragment up among the finished regions.
 */
#include "engine/world/SpriteSheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/AssetLibrary.h"

namespace vx {

namespace {

using Attributes = std::map<std::string, std::string, std::less<>>;

/// Calls `visit(name, attributes, tag)` for every start tag of the document, in
/// order (`tag`: its text from "<" to ">").
/// Only as much XML as the sheet needs: comments, declarations and text are skipped.
template <class Visit> bool ScanTags(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i);
            if (i == std::string_view::npos) return false;
            continue;
        }
        // End tags are passed over like declarations, so `visit` gets a flat sequence of start
        // tags without their depth.
        if (i + 1 < text.size() && (text[i + 1] == '?' || text[i + 1] == '!' || text[i + 1] == '/')) {
            i = text.find('>', i);
            if (i == std::string_view::npos) return false;
            continue;
        }
        std::size_t p = i + 1, end = text.size();
        auto isName = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
                   c == '.';
        };
        std::size_t nameStart = p;
        while (p < end && isName(text[p]))
            ++p;
        std::string name(text.substr(nameStart, p - nameStart));
        Attributes attributes;
        while (p < end && text[p] != '>') {
            // Treating "/" as a blank makes a self-closing tag read the same as an opening one.
            if (std::isspace(static_cast<unsigned char>(text[p])) || text[p] == '/') {
                ++p;
                continue;
            }
            std::size_t keyStart = p;
            while (p < end && isName(text[p]))
                ++p;
            // A character that is no name, blank or slash would never be stepped over, so the loop
            // has to end here.
            if (p == keyStart) return false;
            std::string key(text.substr(keyStart, p - keyStart));
            while (p < end && std::isspace(static_cast<unsigned char>(text[p])))
                ++p;
            if (p >= end || text[p] != '=') return false;
            ++p;
            while (p < end && std::isspace(static_cast<unsigned char>(text[p])))
                ++p;
            if (p >= end || (text[p] != '"' && text[p] != '\'')) return false;
            char quote = text[p++];
            // The value runs to the same kind of quote that opened it, so a ">" or the other quote
            // inside does not end it.
            std::size_t close = text.find(quote, p);
            if (close == std::string_view::npos) return false;
            // The text is stored as written, entities undecoded, which lets MakeSlice write it
            // back unchanged. A repeated attribute keeps its last value.
            attributes[key] = std::string(text.substr(p, close - p));
            p = close + 1;
        }
        if (p >= end) return false;
        visit(name, attributes, text.substr(i, p + 1 - i));
        i = p;
    }
    return true;
}

/// Numbers separated by spaces or commas; false when anything else is there or the count differs.
bool ParseNumbers(std::string_view text, std::vector<float>& out, std::size_t count) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Separators may repeat or be missing where a sign divides the numbers: "1,,2" gives 1 and
        // 2, "1-2" gives 1 and -2.
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            ++i;
            continue;
        }
        float v = 0;
        auto [next, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
        // from_chars also accepts "inf" and "nan", which would slip through later comparisons,
        // hence the finite test.
        if (ec != std::errc() || !std::isfinite(v)) return false;
        out.push_back(v);
        i = static_cast<std::size_t>(next - text.data());
    }
    return out.size() == count;
}

/// A length attribute in user units: a number, optionally followed by "px".
bool ParseLength(std::string text, float& out) {
    // A bare "px" keeps its letters and then fails as a number.
    if (text.size() > 2 && text.ends_with("px")) text.resize(text.size() - 2);
    std::vector<float> v;
    if (!ParseNumbers(text, v, 1) || v[0] <= 0) return false;
    out = v[0];
    return true;
}

struct RegionDefaults {
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

/// Reads data-pivot, data-pixels-per-unit and data-border onto a region; false with `error`.
bool ReadRegionData(const Attributes& a, const std::string& where, SpriteSheet::Region& region,
                    std::string& error) {
    std::vector<float> v;
    // Absent attributes leave the region as it is, so the caller fills in the defaults first, and
    // also the rectangle, which the border check below needs.
    if (auto it = a.find("data-pivot"); it != a.end()) {
        // The comma operator sets the message and then returns false.
        if (!ParseNumbers(it->second, v, 2)) return error = where + ": data-pivot must be two numbers", false;
        region.pivot = {v[0], v[1]};
    }
    if (auto it = a.find("data-pixels-per-unit"); it != a.end()) {
        if (!ParseNumbers(it->second, v, 1) || v[0] <= 0)
            return error = where + ": data-pixels-per-unit must be a number above 0", false;
        region.pixelsPerUnit = v[0];
    }
    if (auto it = a.find("data-border"); it != a.end()) {
        if (!ParseNumbers(it->second, v, 4) || v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0)
            return error = where + ": data-border must be four numbers of 0 or more (left bottom right top)",
                   false;
        region.border = {v[0], v[1], v[2], v[3]};
        // Opposite borders may meet but not cross: on a sprite 100 wide, left 50 and right 50
        // pass, 60 and 50 fail.
        if (v[0] + v[2] > region.rect.width || v[1] + v[3] > region.rect.height)
            return error = where + ": data-border is wider than the sprite", false;
    }
    return true;
}

} // namespace

std::shared_ptr<const SpriteSheet> SpriteSheet::LoadAsset(AssetLibrary& assets, const std::string& path,
                                                          std::string& error) {
    auto file = assets.Resolve(path);
    if (!file) return error = path + ": not a content path", nullptr;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return error = path + ": no such picture", nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    // The sheet is named by its content path, not by the resolved file, so messages show the
    // former.
    return FromSvg(path, text.str(), error);
}

/// Reads the parts of an SVG document that describe its size and sprites.
struct SheetParser {
    SpriteSheet& sheet;
    std::string& error;
    Attributes root;
    // MakeSlice finds the tag's offset by pointer subtraction, so the text must not be moved or
    // freed before it has run.
    std::string_view rootTag; // in the document's text
    std::vector<Attributes> views;
    // The picture's size in user units, set by ReadSize; ReadGrid divides it into cells.
    float userW = 0, userH = 0;

    bool Fail(std::string reason) {
        error = sheet.path_ + ": " + std::move(reason);
        return false;
    }

    bool Scan(std::string_view svg) {
        bool sawRoot = false, wrongRoot = false;
        bool wellFormed = ScanTags(svg, [&](const std::string& name, const Attributes& a, std::string_view tag) {
            // The first start tag counts as the root whatever its name; after it, views are taken
            // at whatever depth they stand.
            if (!sawRoot) {
                sawRoot = true;
                rootTag = tag;
                wrongRoot = name != "svg";
                root = a;
            } else if (name == "view") {
                views.push_back(a);
            }
        });
        if (!wellFormed) return Fail("not a well-formed SVG file");
        if (!sawRoot || wrongRoot) return Fail("the file does not start with an <svg> element");
        return true;
    }

    /// width/height (user units or px), else the viewBox; the viewBox maps user units onto them.
    bool ReadSize() {
        std::vector<float> box;
        bool hasBox = root.count("viewBox") > 0;
        if (hasBox && (!ParseNumbers(root["viewBox"], box, 4) || box[2] <= 0 || box[3] <= 0))
            return Fail("<svg> viewBox must be four numbers with a positive width and height");
        // A missing width or height falls back to the viewBox separately: viewBox "0 0 400 100"
        // with width 800 alone gives a document of 800 by 100 and a scale of 2 by 1.
        float w = hasBox ? box[2] : 0, h = hasBox ? box[3] : 0;
        if (root.count("width") && !ParseLength(root["width"], w))
            return Fail("<svg> width must be a positive number of pixels");
        if (root.count("height") && !ParseLength(root["height"], h))
            return Fail("<svg> height must be a positive number of pixels");
        if (w <= 0 || h <= 0) return Fail("<svg> has neither a size nor a viewBox");
        sheet.docWidth_ = w;
        sheet.docHeight_ = h;
        // Without a viewBox, user units equal document units, and the sheet keeps its default
        // origin and scale.
        userW = w, userH = h;
        if (hasBox) {
            sheet.userOrigin_ = {box[0], box[1]};
            sheet.docPerUser_ = {w / box[2], h / box[3]};
            userW = box[2], userH = box[3];
        }
        // The rectangle starts at 0, 0 even when the viewBox does not, because regions are
        // measured from the picture's top left.
        sheet.whole_.rect = {0, 0, userW, userH};
        return ReadRegionData(root, sheet.path_ + ": <svg>", sheet.whole_, error) && ReadUniform();
    }

    bool ReadUniform() {
        auto it = root.find("data-uniform");
        if (it == root.end()) return true;
        const std::string& axes = it->second;
        // The spelling is exact, so "yx" is refused.
        if (axes != "x" && axes != "y" && axes != "xy")
            return Fail("<svg> data-uniform must be \"x\", \"y\" or \"xy\" (the axes along which it does not change)");
        sheet.uniformX_ = axes.find('x') != std::string::npos;
        sheet.uniformY_ = axes.find('y') != std::string::npos;
        return true;
    }

    /// The slice of a uniform picture (SpriteSheet::Slice): the root's size and
    /// viewBox halved a few times along each uniform axis, the same times for both,
    /// so that the document's scale stays exactly what it was.
    void MakeSlice(std::string_view svg) {
        // Returning early leaves the slice empty, which is no error.
        if ((!sheet.uniformX_ && !sheet.uniformY_) || root.count("preserveAspectRatio")) return;
        // Whole numbers read alike in every rasteriser, and so do their halves.
        auto whole = [](float v) { return std::abs(v) < float(1 << 24) && v == std::floor(v); };
        std::vector<float> box;
        const bool hasBox = root.count("viewBox") && ParseNumbers(root["viewBox"], box, 4);
        const float w = sheet.docWidth_, h = sheet.docHeight_;
        if (!whole(w) || !whole(h)) return;
        // Both axes need the same scale: 400 by 100 shown at 800 by 200 passes, at 800 by 100 it
        // does not.
        if (hasBox && (!std::all_of(box.begin(), box.end(), whole) || w / box[2] != h / box[3])) return;
        // Gives the divisor, a power of two up to 256 that leaves a length of at least 1 when it
        // started so: 100 is divided by 64 to 1.5625, and 1024 by 256 to 4. Dividing by a power of
        // two keeps these floats exact.
        auto halvings = [](bool uniform, float length) {
            int n = 0;
            while (uniform && n < 8 && length / float(2 << n) >= 1)
                ++n;
            return float(1 << n);
        };
        const float cutX = halvings(sheet.uniformX_, w), cutY = halvings(sheet.uniformY_, h);
        auto number = [](float v) {
            char text[32];
            // to_chars writes no terminating null, so the string is built up to the pointer it
            // returns.
            return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
        };
        std::string tag = "<svg";
        // A value that holds a double quote must have stood in single quotes, so it is wrapped in
        // those again.
        for (const auto& [key, value] : root)
            if (key != "width" && key != "height" && key != "viewBox")
                tag += " " + key + (value.find('"') == std::string::npos ? "=\"" + value + "\"" : "='" + value + "'");
        tag += " width=\"" + number(w / cutX) + "\" height=\"" + number(h / cutY) + "\"";
        if (hasBox)
            tag += " viewBox=\"" + number(box[0]) + " " + number(box[1]) + " " + number(box[2] / cutX) + " " +
                   number(box[3] / cutY) + "\"";
        // A self-closing root has to stay so, since no end tag follows it.
        tag += rootTag.ends_with("/>") ? "/>" : ">";
        const std::size_t at = static_cast<std::size_t>(rootTag.data() - svg.data());
        sheet.slice_.svg = std::string(svg.substr(0, at)) + tag + std::string(svg.substr(at + rootTag.size()));
        sheet.slice_.width = w / cutX, sheet.slice_.height = h / cutY;
    }

    SpriteSheet::Region Defaults(std::string name, Rect rect) const {
        // Pivot and pixels per unit come from the root, but its border does not: that one belongs
        // to the whole picture.
        return {std::move(name), rect, sheet.whole_.pivot, sheet.whole_.pixelsPerUnit, {}};
    }

    bool ReadViews() {
        const Vec2 origin = sheet.userOrigin_;
        for (const Attributes& a : views) {
            auto id = a.find("id");
            if (id == a.end() || id->second.empty()) continue; // a view without a name names no sprite
            std::string where = sheet.path_ + ": <view id=\"" + id->second + "\">";
            std::vector<float> vb;
            auto box = a.find("viewBox");
            if (box == a.end() || !ParseNumbers(box->second, vb, 4) || vb[2] <= 0 || vb[3] <= 0)
                return error = where + ": viewBox must be four numbers with a positive width and height",
                       false;
            // With a root viewBox starting at x = -50, a view at x = 0 lies 50 units from the
            // picture's left edge.
            auto r = Defaults(id->second, {vb[0] - origin.x, vb[1] - origin.y, vb[2], vb[3]});
            if (!ReadRegionData(a, where, r, error)) return false;
            sheet.regions_.push_back(std::move(r));
        }
        return true;
    }

    bool ReadGrid() {
        auto grid = root.find("data-grid");
        if (grid == root.end()) return true;
        std::vector<float> cell;
        if (!ParseNumbers(grid->second, cell, 2) || cell[0] <= 0 || cell[1] <= 0)
            return Fail("<svg> data-grid must be two positive numbers (cell width and height)");
        // The small addition absorbs rounding, so 2.99995 counts as 3 columns. A leftover strip
        // narrower than a cell gets none.
        int columns = static_cast<int>(std::floor(userW / cell[0] + 1e-4f));
        int rows = static_cast<int>(std::floor(userH / cell[1] + 1e-4f));
        if (columns < 1 || rows < 1) return Fail("<svg> data-grid cells are larger than the picture");
        std::vector<std::string> names;
        if (auto n = root.find("data-grid-names"); n != root.end()) {
            std::istringstream words(n->second);
            for (std::string word; words >> word;)
                names.push_back(word);
            if (names.size() > static_cast<std::size_t>(columns * rows))
                return Fail("<svg> data-grid-names names more cells than the grid has");
        }
        // Taken after the views are in, so that index 0 means the first cell.
        sheet.gridStart_ = sheet.regions_.size();
        for (int i = 0; i < columns * rows; ++i) {
            std::string name = i < static_cast<int>(names.size()) ? names[i] : std::to_string(i);
            // With 4 columns, cell 5 lies in column 1 (5 % 4) of row 1 (5 / 4).
            sheet.regions_.push_back(Defaults(
                std::move(name), {(i % columns) * cell[0], (i / columns) * cell[1], cell[0], cell[1]}));
        }
        return true;
    }
};

std::shared_ptr<const SpriteSheet> SpriteSheet::FromSvg(std::string path, std::string svg,
                                                        std::string& error) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path_ = std::move(path);
    SheetParser parser{*sheet, error, {}, {}, {}};
    if (!parser.Scan(svg) || !parser.ReadSize() || !parser.ReadViews() || !parser.ReadGrid()) return nullptr;
    // Must come before the move below, as the parser's root tag still points into `svg`.
    parser.MakeSlice(svg);
    sheet->svg_ = std::move(svg);
    return sheet;
}

const SpriteSheet::Region* SpriteSheet::Find(std::string_view fragment) const {
    if (fragment.empty()) return &whole_;
    // The first match wins, and views come before cells, so a view with id "3" hides the cell of
    // index 3.
    for (const Region& r : regions_)
        if (r.name == fragment) return &r;
    // A grid cell by index.
    int index = -1;
    auto [next, ec] = std::from_chars(fragment.data(), fragment.data() + fragment.size(), index);
    // The whole fragment must be digits, so "1a" finds nothing. With two views before the grid,
    // "1" gives regions_[3], even if that cell also has a name.
    if (gridStart_ != NO_GRID && ec == std::errc() && next == fragment.data() + fragment.size() &&
        index >= 0 && static_cast<std::size_t>(index) < regions_.size() - gridStart_)
        return &regions_[gridStart_ + static_cast<std::size_t>(index)];
    return nullptr;
}

} // namespace vx
