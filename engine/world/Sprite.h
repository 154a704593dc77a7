#pragma once
// A sprite: a rectangle of an SVG picture with a pivot, a pixels-per-unit
// density and an optional nine-slice border. Loaded by content path,
// "art/blueprint.svg" (the whole picture) or "art/blueprint.svg#walk_0" (a named
// view or grid cell; see SpriteSheet for how a file names its sprites), and then
// usable as a component field: std::shared_ptr<const Sprite>.
//
// The sprite holds no pixels: the RenderDevice rasterises its sheet at the
// resolution the screen needs, and TextureRect maps the sprite onto that texture.

#include <memory>
#include <string>

#include "engine/world/RenderDevice.h"
#include "engine/world/SpriteSheet.h"

namespace vx {

class AssetLibrary;

class Sprite {
public:
    static std::shared_ptr<const Sprite> LoadAsset(AssetLibrary& assets, const std::string& path,
                                                   std::string& error);
    /// A sprite of a sheet made in code; `path` is what Path() reports.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const SpriteSheet> sheet,
                                                const SpriteSheet::Region& region, std::string path);

    /// The content path it was loaded from ("art/x.svg#name").
    const std::string& Path() const { return path_; }
    const std::string& Name() const { return region_.name; }
    const std::shared_ptr<const SpriteSheet>& Sheet() const { return sheet_; }

    /// The rectangle in the picture's user units (origin top left, y down).
    const Rect& Region() const { return region_.rect; }
    /// Fraction of the rectangle from its bottom left that sits on the object's position.
    Vec2 Pivot() const { return region_.pivot; }
    /// User units per world unit.
    float PixelsPerUnit() const { return region_.pixelsPerUnit; }
    /// Nine-slice border in user units (all zero for a plain sprite).
    const SpriteBorder& Border() const { return region_.border; }

    /// Size in world units.
    Vec2 Size() const {
        return {region_.rect.width / region_.pixelsPerUnit, region_.rect.height / region_.pixelsPerUnit};
    }
    /// The border in world units.
    SpriteBorder BorderInUnits() const;
    /// The sprite's rectangle in texture coordinates (0..1 from the top left) of its
    /// sheet's texture at one resolution.
    Rect TextureRect(const SheetTexture& texture) const;

private:
    std::string path_;
    std::shared_ptr<const SpriteSheet> sheet_;
    SpriteSheet::Region region_;
};

} // namespace vx
