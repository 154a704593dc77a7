#include "engine/world/StillLayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vx {

void StillLayerCache::CopyPicture(RenderDevice& device, Rect part) {
    // Whole pixels, so that the copy is pixel for pixel.
    const float w = static_cast<float>(size_.width), h = static_cast<float>(size_.height);
    const float x0 = std::max(0.0f, std::floor(part.x)), y0 = std::max(0.0f, std::floor(part.y));
    const float x1 = std::min(w, std::ceil(part.XMax())), y1 = std::min(h, std::ceil(part.YMax()));
    if (x1 <= x0 || y1 <= y0) return;
    const Color white{1, 1, 1, 1};
    // Texture rows run from the top, screen y from the bottom.
    const Vertex quad[] = {{{x0, y0}, white, {x0 / w, 1 - y0 / h}},
                           {{x1, y0}, white, {x1 / w, 1 - y0 / h}},
                           {{x1, y1}, white, {x1 / w, 1 - y1 / h}},
                           {{x0, y1}, white, {x0 / w, 1 - y1 / h}}};
    const int order[] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(picture_, quad, order);
}

namespace {

/// The screen rectangle a call covers, a pixel wider on every side.
Rect Bounds(const DrawCall& call) {
    if (call.vertices.empty()) return {};
    float x0 = call.vertices[0].position.x, x1 = x0, y0 = call.vertices[0].position.y, y1 = y0;
    for (const Vertex& v : call.vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    Rect r{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
    if (call.clipped) { // what the clip lets through, a pixel wider
        const float cx0 = std::max(r.x, call.clip.x - 1), cy0 = std::max(r.y, call.clip.y - 1);
        const float cx1 = std::min(r.XMax(), call.clip.XMax() + 1), cy1 = std::min(r.YMax(), call.clip.YMax() + 1);
        r = {cx0, cy0, std::max(0.0f, cx1 - cx0), std::max(0.0f, cy1 - cy0)};
    }
    return r;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

/// Whether drawing the calls not kept after those kept leaves every pixel as
/// drawing them all in order would: none of them overlaps a kept call in front of it.
bool Reorderable(const std::vector<DrawCall>& calls, const std::vector<bool>& kept) {
    std::vector<Rect> bounds;
    bounds.reserve(calls.size());
    for (const DrawCall& c : calls)
        bounds.push_back(Bounds(c));
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (!kept[i])
            for (std::size_t k = i + 1; k < calls.size(); ++k)
                if (kept[k] && Overlap(bounds[i], bounds[k])) return false;
    return true;
}

/// A digest of a call's texture, vertices and indices.
std::uint64_t Digest(const DrawCall& call) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
    };
    mix(&call.texture, sizeof call.texture);
    for (const Vertex& v : call.vertices) {
        const float f[] = {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a};
        mix(f, sizeof f);
    }
    mix(call.indices.data(), call.indices.size() * sizeof(int));
    const float clip[] = {call.fill ? 1.0f : 0.0f, call.clipped ? 1.0f : 0.0f, call.clip.x, call.clip.y,
                          call.clip.width, call.clip.height};
    mix(clip, sizeof clip);
    return h;
}

/// Leaves out of `kept` every call that overlaps a call in front of which it would
/// otherwise be drawn, so that what is left is Reorderable.
std::size_t Prune(const std::vector<DrawCall>& calls, std::vector<bool>& kept) {
    std::vector<Rect> bounds;
    bounds.reserve(calls.size());
    for (const DrawCall& c : calls)
        bounds.push_back(Bounds(c));
    std::size_t count = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (kept[i]) {
            ++count;
            continue;
        }
        for (std::size_t k = i + 1; k < calls.size(); ++k)
            if (kept[k] && Overlap(bounds[i], bounds[k])) kept[k] = false;
    }
    return count;
}

/// The calls that are `held`, in order; false when some of `held` is not among them.
bool Find(const std::vector<DrawCall>& calls, const std::vector<DrawCall>& held, std::vector<bool>& kept) {
    kept.assign(calls.size(), false);
    std::size_t j = 0;
    for (std::size_t i = 0; i < calls.size() && j < held.size(); ++i)
        if (calls[i] == held[j]) kept[i] = true, ++j;
    return j == held.size();
}

} // namespace

StillLayerCache::Stats StillLayerCache::Draw(RenderDevice& device, Color clear, std::vector<DrawCall>& calls) {
    Stats stats;
    const PixelSize size = device.OutputSize();
    if (size != size_ || !(clear == clear_)) Forget(device);
    size_ = size, clear_ = clear;
    // The picture still serves when every call it holds comes again, in order, and
    // what else is drawn can go on top of it without a pixel changing.
    std::vector<bool> kept;
    const bool valid = picture_ && !held_.empty() && Find(calls, held_, kept) && Reorderable(calls, kept);
    // The calls that have come every frame for a while (a call that changed a
    // moment ago, an animation, would soon leave the picture and cost a new one).
    std::unordered_map<std::uint64_t, int> ages;
    std::vector<bool> still(calls.size(), false);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::uint64_t digest = Digest(calls[i]);
        const auto before = ages_.find(digest);
        const int age = ages[digest] = before == ages_.end() ? 1 : before->second + 1;
        still[i] = age >= STILL_AFTER_FRAMES;
    }
    ages_.swap(ages);
    const std::size_t stillCount = Prune(calls, still);
    // More than the picture holds has stayed the same for a while: it is made again to take it in.
    grow_ = valid && stillCount > held_.size() ? grow_ + 1 : 0;
    bool fromPicture = valid && grow_ < GROW_AFTER_FRAMES;
    if (!fromPicture && stillCount > 0 && !device.Clipped()) {
        if (!picture_) picture_ = device.CreateTargetTexture(size);
        held_.clear();
        if (picture_ && device.DrawInto(picture_)) {
            device.Clear(clear);
            for (std::size_t i = 0; i < calls.size(); ++i)
                if (still[i]) {
                    device.Replay(calls[i]);
                    held_.push_back(calls[i]);
                }
            device.DrawInto(0);
            kept = still;
            fromPicture = true;
            stats.remade = true;
            grow_ = 0;
        }
    }
    if (!fromPicture) {
        held_.clear();
        kept.assign(calls.size(), false);
    }
    // Where the screen keeps its last frame and that frame was this picture with
    // other calls on top, only the places those calls and this frame's cover are
    // copied again; anywhere else the screen already shows the picture.
    std::optional<Rect> covered;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (!kept[i]) covered = covered ? Union(*covered, Bounds(calls[i])) : Bounds(calls[i]);
    if (!fromPicture) {
        device.Clear(clear);
    } else if (!device.KeepsLastFrame() || !shown_ || stats.remade) {
        CopyPicture(device, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
    } else if (shownCovered_ || covered) {
        CopyPicture(device, shownCovered_ && covered ? Union(*shownCovered_, *covered)
                            : shownCovered_          ? *shownCovered_
                                                     : *covered);
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (kept[i]) {
            ++stats.fromCache;
            continue;
        }
        device.Replay(calls[i]);
        ++stats.drawn;
    }
    shown_ = fromPicture;
    shownCovered_ = covered;
    return stats;
}

void StillLayerCache::Forget(RenderDevice& device) {
    if (picture_) device.DestroyTexture(picture_);
    picture_ = 0;
    held_.clear();
    ages_.clear();
    shown_ = false;
}

} // namespace vx
