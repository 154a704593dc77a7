#include "engine/world/Sprite.h"

#include "engine/assets/AssetLibrary.h"

namespace vx {

std::shared_ptr<const Sprite> Sprite::LoadAsset(AssetLibrary& assets, const std::string& path,
                                                std::string& error) {
    const std::size_t hash = path.find('#');
    const std::string file = path.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? std::string() : path.substr(hash + 1);
    if (!file.ends_with(".svg"))
        return error = path + ": a sprite is an .svg picture (\"art/x.svg#name\")", nullptr;
    auto sheet = assets.Load<SpriteSheet>(file); // reports its own errors
    if (!sheet) return error = path + ": the picture cannot be read", nullptr;
    const SpriteSheet::Region* region = sheet->Find(fragment);
    if (!region) return error = file + ": no view or grid cell named \"" + fragment + "\"", nullptr;
    return Create(std::move(sheet), *region, path);
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const SpriteSheet> sheet,
                                             const SpriteSheet::Region& region, std::string path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path_ = std::move(path);
    sprite->sheet_ = std::move(sheet);
    sprite->region_ = region;
    return sprite;
}

SpriteBorder Sprite::BorderInUnits() const {
    const float k = 1.0f / region_.pixelsPerUnit;
    const SpriteBorder& b = region_.border;
    return {b.left * k, b.bottom * k, b.right * k, b.top * k};
}

Rect Sprite::TextureRect(const SheetTexture& texture) const {
    if (!sheet_ || texture.size.width <= 0 || texture.size.height <= 0) return {};
    const Vec2 docPerUser = sheet_->DocumentPerUser();
    const float sx = docPerUser.x * texture.scale / static_cast<float>(texture.size.width);
    const float sy = docPerUser.y * texture.scale / static_cast<float>(texture.size.height);
    const Rect& r = region_.rect;
    Rect uv{r.x * sx, r.y * sy, r.width * sx, r.height * sy};
    // A region inside a larger picture (a cell of a grid) keeps a texel clear of
    // each side it shares with a neighbour: the picture is rasterised whole, so
    // the texels along a shared side blend both regions, and tiles drawn side by
    // side would show their neighbours' edges as seams.
    const float texelX = 1.0f / static_cast<float>(texture.size.width);
    const float texelY = 1.0f / static_cast<float>(texture.size.height);
    const bool left = r.x * docPerUser.x > 0.5f, top = r.y * docPerUser.y > 0.5f;
    const bool right = r.XMax() * docPerUser.x < sheet_->DocumentWidth() - 0.5f;
    const bool bottom = r.YMax() * docPerUser.y < sheet_->DocumentHeight() - 0.5f;
    if (uv.width > 4 * texelX) {
        if (left) uv.x += texelX, uv.width -= texelX;
        if (right) uv.width -= texelX;
    }
    if (uv.height > 4 * texelY) {
        if (top) uv.y += texelY, uv.height -= texelY;
        if (bottom) uv.height -= texelY;
    }
    return uv;
}

} // namespace vx
