#include "engine/platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
/// Big enough for any sheet the game draws; keeps one texture under 64 MB.
constexpr int LARGEST_TEXTURE = 4096;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Whether every pixel of a 32-bit surface is fully opaque.
bool Opaque(SDL_Surface* s) {
    if (!s->format->Amask || s->format->BytesPerPixel != 4) return !s->format->Amask;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

bool Same(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}
} // namespace

SdlRenderDevice::SdlRenderDevice(std::shared_ptr<SdlCanvas> canvas) : canvas_(std::move(canvas)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(canvas_->renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxTextureSize_ = std::min({info.max_texture_width, info.max_texture_height, LARGEST_TEXTURE});
    else
        maxTextureSize_ = LARGEST_TEXTURE;
    software_ = SDL_GetRendererInfo(canvas_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(canvas_->renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, e] : textures_) {
        SDL_DestroyTexture(e.texture);
        DropVariants(e);
    }
}

PixelSize SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(canvas_->renderer, &w, &h);
    return {w, h};
}

void SdlRenderDevice::Clear(Color color) {
    SDL_SetRenderDrawColor(canvas_->renderer, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderClear(canvas_->renderer);
}

TextureId SdlRenderDevice::AdoptTexture(SDL_Texture* texture) {
    return Adopt(texture, false);
}

TextureId SdlRenderDevice::Adopt(SDL_Texture* texture, bool opaque) {
    if (!texture) return 0;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const TextureId id = nextId_++;
    textures_[id] = {texture, {w, h}, {w, h}, opaque, {}, {}, false};
    return id;
}

SDL_Texture* SdlRenderDevice::NativeTexture(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : it->second.texture;
}

bool SdlRenderDevice::Upload(SDL_Texture* texture, PixelSize size, std::span<const std::uint8_t> rgba) {
    // Bytes come in RGBA order; textures are kept in the screen's own order (see CreateSvgTexture).
    std::vector<std::uint8_t> native(rgba.size());
    if (SDL_ConvertPixels(size.width, size.height, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.width * 4,
                          SDL_PIXELFORMAT_ARGB8888, native.data(), size.width * 4) != 0)
        return false;
    return SDL_UpdateTexture(texture, nullptr, native.data(), size.width * 4) == 0;
}

TextureId SdlRenderDevice::CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) {
    if (size.width <= 0 || size.height <= 0 || size.width > maxTextureSize_ || size.height > maxTextureSize_)
        return 0;
    if (rgba.size() != static_cast<std::size_t>(size.width) * size.height * 4) return 0;
    SDL_Texture* t = SDL_CreateTexture(canvas_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       size.width, size.height);
    if (!t) return 0;
    Upload(t, size, rgba);
    return Adopt(t, false); // may be updated with transparent pixels later
}

bool SdlRenderDevice::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    const PixelSize s = it->second.size;
    if (it->second.stored != s || rgba.size() != static_cast<std::size_t>(s.width) * s.height * 4) return false;
    DropVariants(it->second); // made again from the new picture when next needed
    return Upload(it->second.texture, s, rgba);
}

SDL_Surface* SdlRenderDevice::Rasterise(std::string_view svg, PixelSize size, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size.width, size.height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return error = IMG_GetError(), nullptr;
    // Pictures are kept in the screen's own pixel order: the software renderer's fast
    // copies and blends work only between pictures of the same format.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!native) error = SDL_GetError();
    return native;
}

TextureId SdlRenderDevice::AdoptPicture(SDL_Surface* stored, PixelSize made, std::string& error) {
    const bool opaque = Opaque(stored);
    SDL_Texture* t = SDL_CreateTextureFromSurface(canvas_->renderer, stored);
    if (!t) return error = SDL_GetError(), 0;
    const TextureId id = Adopt(t, opaque);
    textures_[id].size = made;
    return id;
}

TextureId SdlRenderDevice::CreateSvgTexture(std::string_view svg, PixelSize size, std::string& error) {
    if (size.width <= 0 || size.height <= 0 || size.width > maxTextureSize_ || size.height > maxTextureSize_)
        return error = "asked for a picture of " + std::to_string(size.width) + "x" +
                       std::to_string(size.height) + " pixels",
               0;
    SDL_Surface* native = Rasterise(svg, size, error);
    if (!native) return 0;
    // A flat back wall or a shadow strip uniform along its length is kept one
    // pixel across: the copies come out the same, for a sliver of the memory.
    const PixelSize made{native->w, native->h};
    SDL_Surface* thin = Shortcuts() && WorthThinning(made) ? Thinned(native) : nullptr;
    const TextureId id = AdoptPicture(thin ? thin : native, made, error);
    SDL_FreeSurface(native);
    if (thin) SDL_FreeSurface(thin);
    return id;
}

TextureId SdlRenderDevice::CreateSvgSliceTexture(std::string_view slice, PixelSize size, PixelSize whole,
                                                 bool alongX, bool alongY) {
    // Only where the whole picture would have been kept thin, so that the texture
    // is the one the whole picture would have given.
    auto fits = [&](PixelSize s) {
        return s.width > 0 && s.height > 0 && s.width <= maxTextureSize_ && s.height <= maxTextureSize_;
    };
    if (!fits(size) || !fits(whole) || !WorthThinning(whole)) return 0;
    std::string error;
    SDL_Surface* native = Rasterise(slice, size, error);
    if (!native) return 0;
    // The slice holds the whole picture's rows (or columns) and is one colour along its cut axes.
    SDL_Surface* thin = (alongX || native->w == whole.width) && (alongY || native->h == whole.height)
                            ? Thinned(native)
                            : nullptr;
    TextureId id = 0;
    if (thin && (!alongX || thin->w == 1) && (!alongY || thin->h == 1) && (thin->w == 1 || thin->w == whole.width) &&
        (thin->h == 1 || thin->h == whole.height))
        id = AdoptPicture(thin, whole, error);
    SDL_FreeSurface(native);
    if (thin) SDL_FreeSurface(thin);
    return id;
}

SDL_Surface* SdlRenderDevice::Thinned(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return nullptr;
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    };
    bool rowsFlat = true, columnsFlat = true;
    for (int y = 0; y < s->h && (rowsFlat || columnsFlat); ++y)
        for (int x = 0; x < s->w && (rowsFlat || columnsFlat); ++x) {
            rowsFlat = rowsFlat && at(x, y) == at(0, y);
            columnsFlat = columnsFlat && at(x, y) == at(x, 0);
        }
    if (!rowsFlat && !columnsFlat) return nullptr;
    const int w = rowsFlat ? 1 : s->w, h = columnsFlat ? 1 : s->h;
    SDL_Surface* thin = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (!thin) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(thin->pixels) + y * thin->pitch)[x] = at(x, y);
    return thin;
}

SDL_Rect SdlRenderDevice::InStored(const Entry& e, SDL_Rect src) {
    if (e.stored.width != e.size.width) src.x = 0, src.w = e.stored.width;
    if (e.stored.height != e.size.height) src.y = 0, src.h = e.stored.height;
    return src;
}

PixelSize SdlRenderDevice::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? PixelSize{} : it->second.size;
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    DropVariants(it->second);
    textures_.erase(it);
}

TextureId SdlRenderDevice::CreateTargetTexture(PixelSize size) {
    if (size.width <= 0 || size.height <= 0 || size.width > maxTextureSize_ || size.height > maxTextureSize_)
        return 0;
    SDL_Texture* t = SDL_CreateTexture(canvas_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       size.width, size.height);
    return Adopt(t, true); // drawn from a clear colour up: opaque, copied without blending
}

bool SdlRenderDevice::DrawInto(TextureId target) {
    SDL_Texture* texture = nullptr;
    if (target) {
        auto it = textures_.find(target);
        if (it == textures_.end()) return false;
        texture = it->second.texture;
    }
    if (SDL_SetRenderTarget(canvas_->renderer, texture) != 0) {
        SDL_SetRenderTarget(canvas_->renderer, nullptr);
        return target == 0;
    }
    const Rect clip = CurrentClip();
    ApplyClip(Clipped() ? &clip : nullptr);
    return true;
}

void SdlRenderDevice::DropVariants(Entry& e) {
    for (Variant& v : e.variants)
        SDL_DestroyTexture(v.texture);
    e.variants.clear();
    for (Stretch& s : e.stretches)
        SDL_DestroyTexture(s.texture);
    e.stretches.clear();
}

bool SdlRenderDevice::KeepsStretch(float width, float height) {
    // In floating point: a piece far larger than the screen must not wrap to a small size.
    const double w = std::round(width), h = std::round(height);
    return w >= 1 && h >= 1 && w * h <= STRETCH_PIXELS;
}

SDL_Texture* SdlRenderDevice::StretchOf(Entry& e, SDL_Texture* picture, const SDL_Rect& src, int width,
                                        int height) {
    for (std::size_t i = 0; i < e.stretches.size(); ++i) {
        const Stretch& s = e.stretches[i];
        if (s.source == picture && s.width == width && s.height == height && s.srcX == src.x &&
            s.srcY == src.y && s.srcW == src.w && s.srcH == src.h) {
            std::rotate(e.stretches.begin(), e.stretches.begin() + i, e.stretches.begin() + i + 1);
            return e.stretches.front().texture;
        }
    }
    if (e.noVariants) return nullptr;
    SDL_Renderer* r = canvas_->renderer;
    SDL_Texture* piece =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (!piece || SDL_SetRenderTarget(r, piece) != 0) {
        if (piece) SDL_DestroyTexture(piece);
        e.noVariants = true;
        return nullptr;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE); // the piece keeps the picture's alpha
    SDL_RenderCopy(r, picture, &src, nullptr);
    SDL_SetRenderTarget(r, previous);
    const Rect clip = CurrentClip();
    ApplyClip(Clipped() ? &clip : nullptr);
    if (e.stretches.size() >= MOST_STRETCHES) {
        SDL_DestroyTexture(e.stretches.back().texture);
        e.stretches.pop_back();
    }
    e.stretches.insert(e.stretches.begin(),
                       Stretch{picture, src.x, src.y, src.w, src.h, width, height, piece});
    return piece;
}

SDL_Texture* SdlRenderDevice::VariantOf(Entry& e, Uint32Rgb rgb, bool mirrored) {
    for (std::size_t i = 0; i < e.variants.size(); ++i)
        if (e.variants[i].rgb == rgb && e.variants[i].mirrored == mirrored) {
            std::rotate(e.variants.begin(), e.variants.begin() + i,
                        e.variants.begin() + i + 1); // most recent first
            return e.variants.front().texture;
        }
    if (e.noVariants) return nullptr;
    SDL_Renderer* r = canvas_->renderer;
    SDL_Texture* twin =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.stored.width, e.stored.height);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (!twin || SDL_SetRenderTarget(r, twin) != 0) {
        if (twin) SDL_DestroyTexture(twin);
        e.noVariants = true;
        return nullptr;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetTextureColorMod(e.texture, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
    SDL_SetTextureAlphaMod(e.texture, 255);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE); // colours multiplied, alpha copied
    SDL_RenderCopyEx(r, e.texture, nullptr, nullptr, 0, nullptr,
                     mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetRenderTarget(r, previous);
    const Rect clip = CurrentClip();
    ApplyClip(Clipped() ? &clip : nullptr);
    if (e.variants.size() >= MOST_VARIANTS) {
        SDL_DestroyTexture(e.variants.back().texture);
        e.variants.pop_back();
    }
    e.variants.insert(e.variants.begin(), Variant{rgb, mirrored, twin});
    return twin;
}

bool SdlRenderDevice::OffScreen(const SDL_FRect& dst, float height) const {
    // A pixel of margin: a copy that ends a fraction of a pixel past an edge may
    // still colour the pixel at the edge. Copies that no part of the screen (or
    // of the clip) can show are dropped before their variants or scaled pieces
    // are made, and before SDL looks at them.
    const Rect view = CurrentClip(); // y up
    const float top = height - view.YMax(), bottom = height - view.y;
    return dst.x + dst.w < view.x - 1 || dst.x > view.XMax() + 1 || dst.y + dst.h < top - 1 || dst.y > bottom + 1;
}

bool SdlRenderDevice::CopyQuad(Entry& e, std::span<const Vertex> v, std::span<const int> q, float height) {
    // The pattern the sprite meshes use: triangles (a b c) (a c d), a→b along x, b→c along y.
    if (q[3] != q[0] || q[4] != q[2]) return false;
    const Vertex &a = v[q[0]], &b = v[q[1]], &c = v[q[2]], &d = v[q[5]];
    if (!Same(a.position.y, b.position.y) || !Same(b.position.x, c.position.x) ||
        !Same(c.position.y, d.position.y) || !Same(d.position.x, a.position.x))
        return false;
    if (!Same(a.uv.y, b.uv.y) || !Same(b.uv.x, c.uv.x) || !Same(c.uv.y, d.uv.y) || !Same(d.uv.x, a.uv.x))
        return false;
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    const float x0 = a.position.x, x1 = b.position.x;
    const float y0 = height - b.position.y, y1 = height - c.position.y; // SDL's rows run down
    if (Same(x0, x1) || Same(y0, y1)) return true;                      // nothing to draw
    int flip = SDL_FLIP_NONE;
    if ((x1 - x0) * (b.uv.x - a.uv.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((y1 - y0) * (c.uv.y - b.uv.y) < 0) flip |= SDL_FLIP_VERTICAL;
    const float u0 = std::clamp(std::min(a.uv.x, b.uv.x), 0.0f, 1.0f),
                u1 = std::clamp(std::max(a.uv.x, b.uv.x), 0.0f, 1.0f);
    const float v0 = std::clamp(std::min(b.uv.y, c.uv.y), 0.0f, 1.0f),
                v1 = std::clamp(std::max(b.uv.y, c.uv.y), 0.0f, 1.0f);
    const int sx = static_cast<int>(std::lround(u0 * e.size.width)),
              sy = static_cast<int>(std::lround(v0 * e.size.height));
    SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::lround(u1 * e.size.width)) - sx),
                 std::max(1, static_cast<int>(std::lround(v1 * e.size.height)) - sy)};
    SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    if (Shortcuts() && OffScreen(dst, height)) return true;
    // Within a pixel of the picture's own size: copy it pixel for pixel on whole pixels
    // (much faster than a scaled copy, and sharper). Pictures are made a little larger,
    // never smaller, than drawn, so neighbouring tiles overlap instead of leaving gaps.
    if (std::abs(dst.w - src.w) <= 1 && std::abs(dst.h - src.h) <= 1) {
        dst.x = std::round(dst.x + (dst.w - src.w) * 0.5f);
        dst.y = std::round(dst.y + (dst.h - src.h) * 0.5f);
        dst.w = static_cast<float>(src.w), dst.h = static_cast<float>(src.h);
    }
    // The software renderer's mirrored copies go through temporary surfaces every time,
    // and its tinted ones through a slow general blitter: opaque-tinted or mirrored
    // pictures copy a variant with the tint and the mirroring made once.
    SDL_Texture* picture = e.texture;
    const Uint8 alpha = Channel(a.color.a);
    const Uint32Rgb rgb =
        Uint32Rgb(Channel(a.color.r)) << 16 | Uint32Rgb(Channel(a.color.g)) << 8 | Channel(a.color.b);
    const bool mirror = flip & SDL_FLIP_HORIZONTAL;
    if ((mirror || (rgb != 0xffffff && alpha == 255))) {
        if (SDL_Texture* variant = VariantOf(e, alpha == 255 ? rgb : 0xffffff, mirror)) {
            picture = variant;
            if (mirror) src.x = e.size.width - (src.x + src.w), flip &= ~SDL_FLIP_HORIZONTAL;
        }
    }
    const bool baked = picture != e.texture && alpha == 255; // the variant carries the tint
    // Scaled copies are the software renderer's slowest: a piece drawn at another size
    // (the stretched parts of a sliced panel, a zoomed tile) is scaled once, then copied.
    // A picture kept one pixel across is scaled to its drawn size the same way,
    // unless it is copied without blending (a scaled opaque copy is exact).
    const bool thin = e.stored != e.size, blended = !(e.opaque && alpha == 255);
    const bool scaled = std::abs(dst.w - src.w) > 1 || std::abs(dst.h - src.h) > 1 || (thin && blended);
    bool inPiece = false;
    if (flip == SDL_FLIP_NONE && scaled && KeepsStretch(dst.w, dst.h)) {
        const int pieceW = static_cast<int>(std::lround(dst.w)), pieceH = static_cast<int>(std::lround(dst.h));
        if (SDL_Texture* piece = StretchOf(e, picture, InStored(e, src), pieceW, pieceH)) {
            inPiece = true;
            picture = piece;
            src = {0, 0, pieceW, pieceH};
            dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(pieceW),
                   static_cast<float>(pieceH)};
        }
    }
    // A quad far larger than the screen (a close zoom on a wide picture): the
    // software renderer would scale all of it, off-screen parts included, at a
    // cost of seconds and gigabytes. Only the source pixels that reach the screen
    // are copied, to the very places the whole copy would have put them.
    if (flip == SDL_FLIP_NONE) {
        const auto out = OutputSize();
        const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
        if (dst.w > 2 * w || dst.h > 2 * h) {
            const float vx0 = std::max(dst.x, 0.0f), vx1 = std::min(dst.x + dst.w, w);
            const float vy0 = std::max(dst.y, 0.0f), vy1 = std::min(dst.y + dst.h, h);
            if (vx1 <= vx0 || vy1 <= vy0) return true; // wholly off screen
            const float perX = dst.w / static_cast<float>(src.w), perY = dst.h / static_cast<float>(src.h);
            const int sx0 = src.x + static_cast<int>(std::floor((vx0 - dst.x) / perX));
            const int sx1 = std::min(src.x + src.w, src.x + static_cast<int>(std::ceil((vx1 - dst.x) / perX)));
            const int sy0 = src.y + static_cast<int>(std::floor((vy0 - dst.y) / perY));
            const int sy1 = std::min(src.y + src.h, src.y + static_cast<int>(std::ceil((vy1 - dst.y) / perY)));
            if (sx1 <= sx0 || sy1 <= sy0) return true;
            dst = {dst.x + static_cast<float>(sx0 - src.x) * perX, dst.y + static_cast<float>(sy0 - src.y) * perY,
                   static_cast<float>(sx1 - sx0) * perX, static_cast<float>(sy1 - sy0) * perY};
            src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
        }
    }
    if (baked)
        SDL_SetTextureColorMod(picture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(picture, Channel(a.color.r), Channel(a.color.g), Channel(a.color.b));
    SDL_SetTextureAlphaMod(picture, alpha);
    SDL_SetTextureBlendMode(picture, e.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!inPiece) src = InStored(e, src);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(canvas_->renderer, picture, &src, &dst);
    else
        SDL_RenderCopyExF(canvas_->renderer, picture, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    return true;
}

bool SdlRenderDevice::FillQuad(std::span<const Vertex> v, std::span<const int> q, float height) {
    if (q[3] != q[0] || q[4] != q[2]) return false;
    const Vertex &a = v[q[0]], &b = v[q[1]], &c = v[q[2]], &d = v[q[5]];
    if (!Same(a.position.y, b.position.y) || !Same(b.position.x, c.position.x) ||
        !Same(c.position.y, d.position.y) || !Same(d.position.x, a.position.x))
        return false;
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    const float x0 = std::min(a.position.x, b.position.x), x1 = std::max(a.position.x, b.position.x);
    const float y0 = height - std::max(b.position.y, c.position.y), y1 = height - std::min(b.position.y, c.position.y);
    auto whole = [](float f) { return std::abs(f - std::round(f)) < 1e-3f; };
    if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1)) return false; // edges the triangles would share out
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return true;                       // nothing to draw
    const SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                     static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
    const Uint8 alpha = Channel(a.color.a);
    SDL_SetRenderDrawBlendMode(canvas_->renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(canvas_->renderer, Channel(a.color.r), Channel(a.color.g), Channel(a.color.b), alpha);
    SDL_RenderFillRect(canvas_->renderer, &r);
    SDL_SetRenderDrawBlendMode(canvas_->renderer, SDL_BLENDMODE_BLEND); // as the device keeps it
    return true;
}

void SdlRenderDevice::DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (Recorded(texture, vertices, indices)) return;
    if (clipEmpty_ || vertices.empty() || indices.size() < 3) return;
    Entry* entry = nullptr;
    if (texture) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        entry = &it->second;
    }
    const std::size_t count = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < count; ++i)
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size())
            return; // a malformed mesh draws nothing
    const float height = static_cast<float>(OutputSize().height);

    // Upright quads are copied; the triangles of the rest go to SDL_RenderGeometry together.
    scratch_.clear();
    scratchIndices_.clear();
    for (std::size_t i = 0; i < count;) {
        if (entry && i + 6 <= count && CopyQuad(*entry, vertices, indices.subspan(i, 6), height)) {
            i += 6;
            continue;
        }
        if (!entry && i + 6 <= count && FillQuad(vertices, indices.subspan(i, 6), height)) {
            i += 6;
            continue;
        }
        for (std::size_t k = i; k < i + 3; ++k) {
            const Vertex& v = vertices[indices[k]];
            scratchIndices_.push_back(static_cast<int>(scratch_.size()));
            // SDL refuses the whole mesh for a coordinate a rounding error past 0..1.
            scratch_.push_back(
                {{v.position.x, height - v.position.y},
                 {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                 {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}});
        }
        i += 3;
    }
    if (scratch_.empty()) return;
    if (entry) {
        SDL_SetTextureColorMod(entry->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry->texture, 255);
        SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(canvas_->renderer, entry ? entry->texture : nullptr, scratch_.data(),
                       static_cast<int>(scratch_.size()), scratchIndices_.data(),
                       static_cast<int>(scratchIndices_.size()));
}

void SdlRenderDevice::FillRect(const Rect& rect, Color color) {
    if (RecordedFill(rect, color)) return;
    if (clipEmpty_ || rect.width <= 0 || rect.height <= 0) return;
    const float height = static_cast<float>(OutputSize().height);
    SDL_FRect r{rect.x, height - rect.YMax(), rect.width, rect.height};
    SDL_SetRenderDrawColor(canvas_->renderer, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderFillRectF(canvas_->renderer, &r);
}

void SdlRenderDevice::ApplyClip(const Rect* rect) {
    clipEmpty_ = false;
    if (!rect) {
        SDL_RenderSetClipRect(canvas_->renderer, nullptr);
        return;
    }
    const int height = OutputSize().height;
    // Whole pixels that the rectangle covers at least half of.
    const int x0 = static_cast<int>(std::lround(rect->x)), x1 = static_cast<int>(std::lround(rect->XMax()));
    const int y0 = static_cast<int>(std::lround(rect->y)), y1 = static_cast<int>(std::lround(rect->YMax()));
    if (x1 <= x0 || y1 <= y0) {
        clipEmpty_ = true; // SDL would read an empty rectangle as no clip at all
        return;
    }
    SDL_Rect r{x0, height - y1, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(canvas_->renderer, &r);
}

} // namespace vx
