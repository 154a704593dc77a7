#pragma once
// One SVG picture under content/art/ and the sprites it holds. The platform
// rasterises the SVG at the resolution the screen needs (RenderDevice); this
// side only reads what the file says about its size and its sprites.
//
// The file describes its sprites with standard SVG views and a few data
// attributes (sizes in the SVG's user units, the viewBox's coordinates):
//
//   <svg viewBox="0 0 400 100" data-pixels-per-unit="100" data-pivot="0.5 0"
//        data-grid="100 100" data-grid-names="walk_0 walk_1 walk_2 walk_3">
//     <view id="door" viewBox="0 0 100 200" data-pivot="0.5 0" data-border="10 10 10 10"/>
//
//   "art/x.svg"          the whole picture (root data-border applies to it)
//   "art/x.svg#door"     the rectangle of a <view> with that id
//   "art/x.svg#walk_1"   a grid cell by name, or "art/x.svg#1" by index
//                        (cells count row by row from the top left)
//
// Pivots are fractions of the sprite's rectangle from its bottom left (default
// the centre); pixels per unit (default 100) is how many user units make one
// world unit; borders (left bottom right top, user units) cut nine-slice sprites.
//
// A picture that does not change along an axis says so on its root, so that it
// is rasterised only as finely as the other axis is drawn (a shadow strip
// stretched along a level's edge, a flat wall):
//
//   data-uniform="x"    every row is one colour (it may be stretched sideways)
//   data-uniform="y"    every column is one colour
//   data-uniform="xy"   the whole picture is one colour

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/RenderDevice.h"

namespace vx {

class AssetLibrary;

/// Nine-slice border widths in user units.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class SpriteSheet {
public:
    /// One sprite's place in the picture.
    struct Region {
        std::string name;
        Rect rect; // user units, origin at the picture's top left, y down
        Vec2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100;
        SpriteBorder border;
    };

    static std::shared_ptr<const SpriteSheet> LoadAsset(AssetLibrary& assets, const std::string& path,
                                                        std::string& error);
    /// A sheet from SVG text (tests, generated pictures); `path` names it in messages and caches.
    static std::shared_ptr<const SpriteSheet> FromSvg(std::string path, std::string svg, std::string& error);

    const std::string& Path() const { return path_; }
    const std::string& Svg() const { return svg_; }
    /// The document's size as the rasteriser sees it (width/height attributes, else the viewBox).
    float DocumentWidth() const { return docWidth_; }
    float DocumentHeight() const { return docHeight_; }
    /// Document units per user unit (the root viewBox against width/height).
    Vec2 DocumentPerUser() const { return docPerUser_; }
    /// The viewBox's origin in user units.
    Vec2 UserOrigin() const { return userOrigin_; }
    /// Whether the picture stays the same along its x axis (every row one colour) or y axis.
    bool UniformAlongX() const { return uniformX_; }
    bool UniformAlongY() const { return uniformY_; }
    /// The document of a uniform picture cut down to a short slice along its
    /// uniform axes (everything else as it was, so that a slice rasterised at the
    /// picture's scale holds the same pixels across); its width and height are the
    /// slice's document size. Empty where the picture is not uniform, or where its
    /// root's numbers (not whole, a stretched aspect ratio) do not allow an exact cut.
    struct Slice {
        std::string svg;
        float width = 0, height = 0;
    };
    const Slice& UniformSlice() const { return slice_; }

    /// The sprite for a fragment ("" is the whole picture); nullptr when there is none.
    const Region* Find(std::string_view fragment) const;
    const std::vector<Region>& Regions() const { return regions_; }

private:
    friend struct SheetParser;
    std::string path_, svg_;
    float docWidth_ = 0, docHeight_ = 0;
    Vec2 docPerUser_{1, 1}, userOrigin_;
    bool uniformX_ = false, uniformY_ = false;
    Slice slice_;
    Region whole_;
    std::vector<Region> regions_;     // views, then grid cells
    std::size_t gridStart_ = NO_GRID; // index of the first grid cell in regions_
    static constexpr std::size_t NO_GRID = static_cast<std::size_t>(-1);
};

} // namespace vx
