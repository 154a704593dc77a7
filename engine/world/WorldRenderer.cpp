/*
 * Holds the helpers that renderers share: resolving a sorting layer name to an index, reducing an
 * object's transform to its x/y plane, and testing a transformed rectangle against the screen.
 */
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
    // Remembers just the last reported name, so repeated lookups stay quiet while a change to
    // another unknown name is reported again.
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
    // Takes the upright box around the four mapped corners. For a rotated rectangle that box is
    // larger than the shape, so a near miss may still count as visible, but a visible one is not
    // dropped.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return x1 < screen.x || y1 < screen.y || x0 > screen.XMax() || y0 > screen.YMax();
}

} // namespace vx
