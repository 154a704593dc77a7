#include "engine/world/RenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "engine/world/SpriteSheet.h"

namespace vx {

namespace {
constexpr float STEPS_PER_OCTAVE = 8;
constexpr int SMALLEST_SIDE = 4; // pixels; a sprite seen from far away still gets a picture

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

RenderDevice::~RenderDevice() = default;

void RenderDevice::PushClip(const Rect& rect) {
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
    ApplyClip(&clips_.back());
}

void RenderDevice::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip(clips_.empty() ? nullptr : &clips_.back());
}

Rect RenderDevice::CurrentClip() const {
    if (!clips_.empty()) return clips_.back();
    PixelSize s = OutputSize();
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

SheetTexture RenderDevice::TextureOfSheet(const SpriteSheet& sheet, float pixelsPerUnit) {
    if (failedSheets_.count(sheet.Path())) return {};
    const float docW = sheet.DocumentWidth(), docH = sheet.DocumentHeight();
    const Vec2 perUser = sheet.DocumentPerUser();
    const float wanted = pixelsPerUnit / std::max(1e-6f, std::min(perUser.x, perUser.y));
    const float longest = std::max(docW, docH);
    // Quantise up; stay within the device's limit and above a few pixels.
    const int most = static_cast<int>(std::floor(STEPS_PER_OCTAVE * std::log2(MaxTextureSize() / longest)));
    const int least = static_cast<int>(std::ceil(STEPS_PER_OCTAVE * std::log2(SMALLEST_SIDE / longest)));
    int step = std::isfinite(wanted) && wanted > 0 ? static_cast<int>(std::ceil(STEPS_PER_OCTAVE * std::log2(wanted) - 1e-3f))
                                                   : least;
    step = std::clamp(step, least, std::max(least, most));

    std::vector<CachedSheet>& cached = sheets_[sheet.Path()];
    ++useCounter_;
    for (CachedSheet& c : cached)
        if (c.step == step) return c.lastUse = useCounter_, c.lastFrame = frame_, c.texture;

    const float scale = std::exp2(step / STEPS_PER_OCTAVE);
    const PixelSize fit{std::max(1, static_cast<int>(std::ceil(docW * scale))),
                        std::max(1, static_cast<int>(std::ceil(docH * scale)))};
    std::string error;
    SheetTexture made;
    made.texture = CreateSvgTexture(sheet.Svg(), fit, error);
    if (!made.texture) {
        failedSheets_[sheet.Path()] = true;
        if (log_) log_->Report(sheet.Path() + ": cannot be drawn: " + (error.empty() ? "the rasteriser failed" : error));
        return {};
    }
    // The rasteriser scales the document uniformly to fit: the smaller of the two ratios.
    made.scale = std::min(static_cast<float>(fit.width) / docW, static_cast<float>(fit.height) / docH);
    made.size = TextureSize(made.texture);
    MakeRoom(cached);
    cached.push_back({step, made, useCounter_, frame_});
    return made;
}

void RenderDevice::MakeRoom(std::vector<CachedSheet>& cached) {
    if (cached.size() < RESOLUTIONS_PER_SHEET) return;
    // The least recently used of those that no recent frame drew; under the hard
    // limit, resolutions that are all in use stay (destroying them would mean
    // rasterising again every frame).
    auto candidate = cached.end();
    for (auto it = cached.begin(); it != cached.end(); ++it) {
        bool recent = it->lastFrame + 1 >= frame_;
        if (cached.size() >= MOST_RESOLUTIONS) recent = false;
        if (!recent && (candidate == cached.end() || it->lastUse < candidate->lastUse)) candidate = it;
    }
    if (candidate == cached.end()) return;
    DestroyTexture(candidate->texture.texture);
    cached.erase(candidate);
}

void RenderDevice::ForgetSheetTextures() {
    for (auto& [path, list] : sheets_)
        for (CachedSheet& c : list) DestroyTexture(c.texture.texture);
    sheets_.clear();
    failedSheets_.clear();
}

} // namespace vx
