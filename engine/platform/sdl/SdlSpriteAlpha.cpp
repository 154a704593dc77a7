/*
 * Answers how opaque a sprite's picture is at a point, from alpha bytes kept in memory. AlphaAt
 * asks RasterOf for the sheet's raster, which is made on the first query and found by path
 * afterwards, then maps the point through the sprite's texture rectangle to one byte.
 */
#include "engine/platform/sdl/SdlSpriteAlpha.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/world/Sprite.h"

namespace vx {

const SdlSpriteAlpha::Raster& SdlSpriteAlpha::RasterOf(const Sprite& sprite) {
    const SpriteSheet& sheet = *sprite.Sheet();
    auto it = rasters_.find(sheet.Path());
    if (it != rasters_.end()) return it->second;
    // The entry goes in before any work, so a failed sheet stays there with ok false and is not
    // rasterised again.
    Raster& r = rasters_[sheet.Path()];
    const float docW = sheet.DocumentWidth(), docH = sheet.DocumentHeight();
    if (docW <= 0 || docH <= 0) return r;
    // The longer side becomes MAX_SIDE: a 1024×256 document gets scale 0.5 and a 512×128 raster.
    const float scale = MAX_SIDE / std::max(docW, docH);
    const int w = std::max(1, static_cast<int>(std::ceil(docW * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(docH * scale)));
    const std::string& svg = sheet.Svg();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here even when loading failed.
    if (rw) SDL_RWclose(rw);
    SDL_Surface* rgba = picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (picture) SDL_FreeSurface(picture);
    if (!rgba) return r;
    r.texture.size = {rgba->w, rgba->h};
    r.texture.scale = std::min(static_cast<float>(rgba->w) / docW, static_cast<float>(rgba->h) / docH);
    r.alpha.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since they may be padded; RGBA32 puts alpha in the fourth
        // byte on either endianness.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            r.alpha[static_cast<std::size_t>(y) * rgba->w + x] = row[x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    r.ok = true;
    return r;
}

std::optional<float> SdlSpriteAlpha::AlphaAt(const Sprite& sprite, Vec2 point) {
    if (!sprite.Sheet()) return std::nullopt;
    const Raster& r = RasterOf(sprite);
    if (!r.ok) return std::nullopt;
    const Rect uv = sprite.TextureRect(r.texture);
    // A point on the far edge lands one past the end: 1.0 across a full 512-pixel width gives 512,
    // clamped to 511.
    const int x = std::clamp(static_cast<int>((uv.x + uv.width * point.x) * r.texture.size.width), 0,
                             r.texture.size.width - 1);
    const int y = std::clamp(static_cast<int>((uv.y + uv.height * point.y) * r.texture.size.height), 0,
                             r.texture.size.height - 1);
    return r.alpha[static_cast<std::size_t>(y) * r.texture.size.width + x] / 255.0f;
}

void InstallSdlSpriteAlpha(Engine& engine) {
    if (!engine.Get<SpriteAlphaSampler>())
        engine.Provide<SpriteAlphaSampler>(std::make_unique<SdlSpriteAlpha>());
}

} // namespace vx
