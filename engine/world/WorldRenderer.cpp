#include "engine/world/WorldRenderer.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/SceneObject.h"
#include "engine/world/SortingLayers.h"

namespace vx {

int WorldRenderer::SortingLayerIndex(const SortingLayers& layers, Diagnostics& log,
                                     const Component& self) const {
    int index = layers.IndexOf(sortingLayerName);
    if (index >= 0) return index;
    if (reportedLayer_ != sortingLayerName) {
        reportedLayer_ = sortingLayerName;
        log.Report(self.Object().PathName() + ": " + self.Type().name +
                   ".sortingLayerName: no sorting layer named \"" + sortingLayerName + "\" in " +
                   (layers.Path().empty() ? std::string(SortingLayers::PATH) : layers.Path()) +
                   "; drawn on \"Default\"");
    }
    return layers.DefaultIndex();
}

Affine2 ObjectToWorld(const SceneObject& object) {
    const Transform& t = object.transform;
    const Vec2 origin = t.TransformPoint({0, 0, 0}).XY();
    return Affine2::FromAxes(origin, t.TransformPoint({1, 0, 0}).XY() - origin,
                             t.TransformPoint({0, 1, 0}).XY() - origin);
}

bool MissesScreen(const Rect& local, const Affine2& toScreen, const Rect& screen) {
    const Vec2 corners[4] = {toScreen.Apply({local.x, local.y}), toScreen.Apply({local.XMax(), local.y}),
                             toScreen.Apply({local.XMax(), local.YMax()}),
                             toScreen.Apply({local.x, local.YMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return x1 < screen.x || y1 < screen.y || x0 > screen.XMax() || y0 > screen.YMax();
}

} // namespace vx

namespace vx {

bool DrawCall::operator==(const DrawCall& other) const {
    auto same = [](const Vertex& a, const Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x &&
               a.uv.y == b.uv.y && a.color == b.color;
    };
    return texture == other.texture && indices == other.indices &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(), same);
}

void DrawContext::Draw(TextureId texture, std::span<const Vertex> triangles, std::span<const int> order) {
    if (!calls) {
        device.DrawTriangles(texture, triangles, order);
        return;
    }
    // A mesh of separate quads (a tile map, a tiled sprite) is collected quad by
    // quad, so that one quad that changes, or that something changing touches,
    // leaves the others to the still layers' picture.
    bool quads = order.size() > 6 && order.size() % 6 == 0 && triangles.size() == order.size() / 6 * 4;
    for (std::size_t k = 0; quads && k < order.size(); ++k) // each quad's indices name its own four vertices
        quads = order[k - k % 6] >= 0 && order[k] >= order[k - k % 6] && order[k] < order[k - k % 6] + 4 &&
                static_cast<std::size_t>(order[k - k % 6]) + 4 <= triangles.size();
    if (!quads) {
        calls->push_back({texture, {triangles.begin(), triangles.end()}, {order.begin(), order.end()}});
        return;
    }
    for (std::size_t q = 0; q < order.size(); q += 6) {
        const int first = order[q];
        DrawCall call{texture, {triangles.begin() + first, triangles.begin() + first + 4}, {}};
        for (std::size_t k = q; k < q + 6; ++k)
            call.indices.push_back(order[k] - first);
        calls->push_back(std::move(call));
    }
}

} // namespace vx
