#include "engine/world/WorldRenderer.h"

#include "engine/core/Component.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/SceneObject.h"
#include "engine/world/SortingLayers.h"

namespace vx {

int WorldRenderer::SortingLayerIndex(const SortingLayers& layers, Diagnostics& log, const Component& self) const {
    int index = layers.IndexOf(sortingLayerName);
    if (index >= 0) return index;
    if (reportedLayer_ != sortingLayerName) {
        reportedLayer_ = sortingLayerName;
        log.Report(self.Object().PathName() + ": " + self.Type().name + ".sortingLayerName: no sorting layer named \"" + sortingLayerName + "\" in " +
                   (layers.Path().empty() ? std::string(SortingLayers::PATH) : layers.Path()) +
                   "; drawn on \"Default\"");
    }
    return layers.DefaultIndex();
}

Affine2 ObjectToWorld(const SceneObject& object) {
    const Transform& t = object.transform;
    const Vec2 origin = t.TransformPoint({0, 0, 0}).XY();
    return Affine2::FromAxes(origin, t.TransformPoint({1, 0, 0}).XY() - origin, t.TransformPoint({0, 1, 0}).XY() - origin);
}

} // namespace vx
