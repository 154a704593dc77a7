#include "engine/world/RenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "engine/world/SpriteSheet.h"

namespace vx {

namespace {
constexpr float SMALLEST_SIDE = 4; // pixels; a sprite seen from far away still gets a picture
constexpr float EXACT = 0.005f;    // |log(scale ratio)|: half a percent is the same size
constexpr float STAND_IN = 0.25f;  // how far off a picture may be while the view zooms
constexpr std::uint64_t SETTLING_FRAMES = 6;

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
    const float longest = std::max(docW, docH);
    // Document scale: within the device's limit and above a few pixels.
    float wanted = pixelsPerUnit / std::max(1e-6f, std::min(perUser.x, perUser.y));
    if (!std::isfinite(wanted) || wanted <= 0) wanted = SMALLEST_SIDE / longest;
    wanted = std::clamp(wanted, SMALLEST_SIDE / longest,
                        std::max(SMALLEST_SIDE, float(MaxTextureSize())) / longest);

    // The pixel size that scale asks for; a picture made at that size is the one,
    // whatever the scale the rounding up gave it.
    const PixelSize fit{std::max(1, static_cast<int>(std::ceil(docW * wanted - 1e-3f))),
                        std::max(1, static_cast<int>(std::ceil(docH * wanted - 1e-3f)))};
    std::vector<CachedSheet>& cached = sheets_[sheet.Path()];
    ++useCounter_;
    CachedSheet* closest = nullptr;
    float closestRatio = 0;
    for (CachedSheet& c : cached) {
        const float ratio = c.asked == fit ? 0.0f : std::abs(std::log(c.texture.scale / wanted));
        if (!closest || ratio < closestRatio) closest = &c, closestRatio = ratio;
    }
    // The picture at the size it is drawn, so that it is copied pixel for pixel;
    // while the view zooms (a new size was made a moment ago) a near one stands in.
    auto settling = [&] { return madeFrames_[sheet.Path()] + SETTLING_FRAMES > frame_; };
    if (closest && (closestRatio < EXACT || (closestRatio < STAND_IN && settling()))) {
        closest->lastUse = useCounter_, closest->lastFrame = frame_;
        return closest->texture;
    }

    std::string error;
    SheetTexture made;
    made.texture = CreateSvgTexture(sheet.Svg(), fit, error);
    if (!made.texture) {
        failedSheets_[sheet.Path()] = true;
        if (log_)
            log_->Report(sheet.Path() +
                         ": cannot be drawn: " + (error.empty() ? "the rasteriser failed" : error));
        return {};
    }
    // The rasteriser scales the document uniformly to fit: the smaller of the two ratios.
    made.scale = std::min(static_cast<float>(fit.width) / docW, static_cast<float>(fit.height) / docH);
    made.size = TextureSize(made.texture);
    MakeRoom(cached);
    cached.push_back({made, fit, useCounter_, frame_});
    madeFrames_[sheet.Path()] = frame_;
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

void RenderDevice::NewFrame() {
    ++frame_;
    if (frame_ % SWEEP_FRAMES) return;
    // A resolution that no frame has drawn for a while, while another of its sheet
    // has been drawn since (the view zoomed, a panel grew), is not coming back soon.
    for (auto& [path, list] : sheets_) {
        std::uint64_t latest = 0;
        for (const CachedSheet& c : list)
            latest = std::max(latest, c.lastFrame);
        std::erase_if(list, [&](const CachedSheet& c) {
            const bool stale = c.lastFrame + SWEEP_FRAMES <= frame_ && c.lastFrame < latest;
            if (stale) DestroyTexture(c.texture.texture);
            return stale;
        });
    }
}

void RenderDevice::ForgetSheetTextures() {
    for (auto& [path, list] : sheets_)
        for (CachedSheet& c : list)
            DestroyTexture(c.texture.texture);
    sheets_.clear();
    failedSheets_.clear();
    madeFrames_.clear();
}

} // namespace vx
