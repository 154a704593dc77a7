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
    made.texture = Shortcuts() ? SliceTexture(sheet, fit) : 0;
    if (!made.texture) made.texture = CreateSvgTexture(sheet.Svg(), fit, error);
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

TextureId RenderDevice::SliceTexture(const SpriteSheet& sheet, PixelSize fit) {
    const SpriteSheet::Slice& slice = sheet.UniformSlice();
    if (slice.svg.empty()) return 0;
    // The rasteriser's scale is the smaller of the two ratios; a cut axis must not
    // be the one that sets it, and must end on a whole pixel, so that the whole
    // picture's last row or column is as full as the rest (else it is not uniform).
    const float docW = sheet.DocumentWidth(), docH = sheet.DocumentHeight();
    const float sx = static_cast<float>(fit.width) / docW, sy = static_cast<float>(fit.height) / docH;
    const float scale = std::min(sx, sy);
    const bool x = sheet.UniformAlongX(), y = sheet.UniformAlongY();
    if (x != y && (x ? sy > sx : sx > sy)) return 0;
    const float w = docW * scale, h = docH * scale;
    if ((x && w != std::floor(w)) || (y && h != std::floor(h))) return 0;
    PixelSize ask = fit;
    if (x) ask.width = static_cast<int>(std::ceil(slice.width * scale)) + 1;
    if (y) ask.height = static_cast<int>(std::ceil(slice.height * scale)) + 1;
    const PixelSize whole{static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
    return CreateSvgSliceTexture(slice.svg, ask, whole, x, y);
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

bool DrawCall::operator==(const DrawCall& other) const {
    auto same = [](const Vertex& a, const Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x &&
               a.uv.y == b.uv.y && a.color == b.color;
    };
    return texture == other.texture && fill == other.fill && clipped == other.clipped &&
           (!clipped || clip == other.clip) && indices == other.indices &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(), same);
}

namespace {
/// Four corners that make an axis-aligned rectangle, on the screen and in the
/// texture, in one colour.
bool Upright(std::span<const Vertex> v) {
    auto two = [](float a, float b, float c, float d) { // at most two values among the four
        auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
        const float other = !near(b, a) ? b : !near(c, a) ? c : d;
        for (float x : {a, b, c, d})
            if (!near(x, a) && !near(x, other)) return false;
        return true;
    };
    return two(v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x) &&
           two(v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y) &&
           two(v[0].uv.x, v[1].uv.x, v[2].uv.x, v[3].uv.x) && two(v[0].uv.y, v[1].uv.y, v[2].uv.y, v[3].uv.y) &&
           v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color &&
           [&] { // the texture runs along the same axes (not turned a quarter)
               for (int i = 0; i < 4; ++i)
                   for (int k = 0; k < 4; ++k) {
                       if (std::abs(v[i].position.x - v[k].position.x) < 1e-3f && std::abs(v[i].uv.x - v[k].uv.x) >= 1e-6f)
                           return false;
                       if (std::abs(v[i].position.y - v[k].position.y) < 1e-3f && std::abs(v[i].uv.y - v[k].uv.y) >= 1e-6f)
                           return false;
                   }
               return true;
           }();
}
} // namespace

bool RenderDevice::Recorded(TextureId texture, std::span<const Vertex> triangles, std::span<const int> order) {
    if (!recording_) return false;
    DrawCall base{texture, {}, {}, false, Clipped(), Clipped() ? CurrentClip() : Rect{}};
    // A mesh of separate quads (a tile map, a tiled sprite, a row of labels) is
    // collected quad by quad, so that one quad that changes, or that something
    // changing touches, leaves the others to a picture of what stays.
    bool quads = order.size() > 6 && order.size() % 6 == 0 && triangles.size() == order.size() / 6 * 4;
    for (std::size_t k = 0; quads && k < order.size(); ++k) { // each quad's indices name its own four vertices
        const int first = order[k - k % 6];
        quads = first >= 0 && order[k] >= first && order[k] < first + 4 &&
                static_cast<std::size_t>(first) + 4 <= triangles.size();
    }
    // Only upright, evenly coloured quads, which a device draws one by one in order
    // (others it may gather and draw after them).
    for (std::size_t q = 0; quads && q < order.size(); q += 6)
        quads = Upright(triangles.subspan(static_cast<std::size_t>(order[q]), 4));
    if (!quads) {
        base.vertices.assign(triangles.begin(), triangles.end());
        base.indices.assign(order.begin(), order.end());
        recording_->push_back(std::move(base));
        return true;
    }
    for (std::size_t q = 0; q < order.size(); q += 6) {
        const int first = order[q];
        DrawCall call = base;
        call.vertices.assign(triangles.begin() + first, triangles.begin() + first + 4);
        for (std::size_t k = q; k < q + 6; ++k)
            call.indices.push_back(order[k] - first);
        recording_->push_back(std::move(call));
    }
    return true;
}

bool RenderDevice::RecordedFill(const Rect& rect, Color color) {
    if (!recording_) return false;
    DrawCall call{0, {}, {}, true, Clipped(), Clipped() ? CurrentClip() : Rect{}};
    call.vertices = {{{rect.x, rect.y}, color, {}}, {{rect.XMax(), rect.y}, color, {}},
                     {{rect.XMax(), rect.YMax()}, color, {}}, {{rect.x, rect.YMax()}, color, {}}};
    recording_->push_back(std::move(call));
    return true;
}

void RenderDevice::Replay(const DrawCall& call) {
    if (call.clipped) PushClip(call.clip);
    if (call.fill && call.vertices.size() == 4) {
        const Vec2 a = call.vertices[0].position, c = call.vertices[2].position;
        FillRect({a.x, a.y, c.x - a.x, c.y - a.y}, call.vertices[0].color);
    } else if (!call.fill) {
        DrawTriangles(call.texture, call.vertices, call.indices);
    }
    if (call.clipped) PopClip();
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
