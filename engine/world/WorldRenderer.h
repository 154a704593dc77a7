#pragma once
// What every component that draws into the world shares (sprite renderers, tile
// map renderers): a sorting layer by name and an order within it. Renderer2D
// finds the active, enabled ones each frame, sorts them (layer, then order, then
// the farthest z first, then hierarchy order) and lets each draw itself.
//
// A mix-in beside Component, not a component itself, so that a renderer can also
// be a SpriteTarget:  class SpriteRenderer : public SpriteTarget, public WorldRenderer.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/world/Affine2.h"
#include "engine/world/RenderDevice.h"

namespace vx {

class Camera;
class Component;
class Diagnostics;
class SortingLayers;

/// What a renderer draws with, for one frame.
struct DrawContext {
    RenderDevice& device;
    const Camera& camera;
    Affine2 worldToScreen;         // world x/y to screen pixels
    float pixelsPerUnit = 1;       // screen pixels per world unit
    Rect screen;                   // the whole screen, for skipping what is outside it
    std::vector<Vertex>& vertices; // scratch space, empty when a renderer starts
    std::vector<int>& indices;
};

class WorldRenderer {
public:
    virtual ~WorldRenderer() = default;

    // Fields (declare them with DescribeSorting).
    std::string sortingLayerName = "Default";
    int sortingOrder = 0; // within the layer, higher in front

    /// Draws this frame's picture. Runs in the drawing phase, through the main camera.
    virtual void DrawWorld(DrawContext& context) = 0;

    /// The layer's index, or the default layer's for a name that is not a layer
    /// (reported once per renderer and name, with the object's path; `self` is
    /// this renderer as a component).
    int SortingLayerIndex(const SortingLayers& layers, Diagnostics& log, const Component& self) const;

    template <class T> static void DescribeSorting(TypeBuilder<T>& t) {
        t.Field("sortingLayerName", static_cast<std::string T::*>(&WorldRenderer::sortingLayerName));
        t.Field("sortingOrder", static_cast<int T::*>(&WorldRenderer::sortingOrder));
    }

private:
    mutable std::string reportedLayer_;
};

/// The object's local x/y plane in world space (position, rotation, scale through its parents).
Affine2 ObjectToWorld(const SceneObject& object);
/// Whether a local rectangle, mapped to the screen, lies wholly outside it.
bool MissesScreen(const Rect& local, const Affine2& toScreen, const Rect& screen);

} // namespace vx
