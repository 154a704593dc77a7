#include "engine/platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
/// Big enough for any sheet the game draws; keeps one texture under 64 MB.
constexpr int LARGEST_TEXTURE = 4096;

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

SdlRenderDevice::SdlRenderDevice(std::shared_ptr<SdlCanvas> canvas) : canvas_(std::move(canvas)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(canvas_->renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxTextureSize_ = std::min({info.max_texture_width, info.max_texture_height, LARGEST_TEXTURE});
    else maxTextureSize_ = LARGEST_TEXTURE;
    SDL_SetRenderDrawBlendMode(canvas_->renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
}

PixelSize SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(canvas_->renderer, &w, &h);
    return {w, h};
}

void SdlRenderDevice::Clear(Color color) {
    SDL_SetRenderDrawColor(canvas_->renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(canvas_->renderer);
}

TextureId SdlRenderDevice::AdoptTexture(SDL_Texture* texture) {
    if (!texture) return 0;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const TextureId id = nextId_++;
    textures_[id] = {texture, {w, h}};
    return id;
}

SDL_Texture* SdlRenderDevice::NativeTexture(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : it->second.texture;
}

TextureId SdlRenderDevice::CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) {
    if (size.width <= 0 || size.height <= 0 || size.width > maxTextureSize_ || size.height > maxTextureSize_) return 0;
    if (rgba.size() != static_cast<std::size_t>(size.width) * size.height * 4) return 0;
    SDL_Texture* t = SDL_CreateTexture(canvas_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.width,
                                       size.height);
    if (!t) return 0;
    SDL_UpdateTexture(t, nullptr, rgba.data(), size.width * 4);
    return AdoptTexture(t);
}

bool SdlRenderDevice::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    const PixelSize s = it->second.size;
    if (rgba.size() != static_cast<std::size_t>(s.width) * s.height * 4) return false;
    return SDL_UpdateTexture(it->second.texture, nullptr, rgba.data(), s.width * 4) == 0;
}

TextureId SdlRenderDevice::CreateSvgTexture(std::string_view svg, PixelSize size, std::string& error) {
    if (size.width <= 0 || size.height <= 0 || size.width > maxTextureSize_ || size.height > maxTextureSize_)
        return error = "asked for a picture of " + std::to_string(size.width) + "x" + std::to_string(size.height) + " pixels", 0;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size.width, size.height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return error = IMG_GetError(), 0;
    SDL_Texture* t = SDL_CreateTextureFromSurface(canvas_->renderer, surface);
    SDL_FreeSurface(surface);
    if (!t) return error = SDL_GetError(), 0;
    return AdoptTexture(t);
}

PixelSize SdlRenderDevice::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? PixelSize{} : it->second.size;
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void SdlRenderDevice::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.size() < 3) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = NativeTexture(texture);
        if (!t) return;
    }
    const float height = static_cast<float>(OutputSize().height);
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] = {{v.position.x, height - v.position.y},
                       {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                       // SDL refuses the whole mesh for a coordinate a rounding error past 0..1.
                       {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}};
    }
    const int count = static_cast<int>(indices.size() - indices.size() % 3);
    for (int i = 0; i < count; ++i)
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) return; // a malformed mesh draws nothing
    SDL_RenderGeometry(canvas_->renderer, t, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(), count);
}

void SdlRenderDevice::FillRect(const Rect& rect, Color color) {
    if (clipEmpty_ || rect.width <= 0 || rect.height <= 0) return;
    const float height = static_cast<float>(OutputSize().height);
    SDL_FRect r{rect.x, height - rect.YMax(), rect.width, rect.height};
    SDL_SetRenderDrawColor(canvas_->renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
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
