/*
 * Draws one frame from the world's current state: the renderers are gathered, sorted and asked to
 * draw themselves, and the overlays follow. With a main camera and the device's shortcuts on,
 * drawing runs between two RecordInto calls, and the still-layer cache then gets the recorded list
 * together with the clear colour. Otherwise the screen is cleared first and the cache is told to
 * forget. The vertex, index and call lists are members reused from frame to frame.
 */
#include "engine/world/Renderer2D.h"

#include <algorithm>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/ScreenOverlay.h"
#include "engine/world/SortingLayers.h"
#include "engine/world/WorldRenderer.h"

namespace vx {

namespace {

struct Sorted {
    WorldRenderer* renderer;
    int layer, order;
    float z;
    std::size_t sequence; // hierarchy order
};

/// Renderers of active objects that are enabled, in hierarchy order.
template <class T> std::vector<T*> ActiveInHierarchy(World& world) {
    std::vector<T*> out;
    for (T* t : world.FindComponents<T>()) {
        // T need not be a Component by its own type, so the cast looks through the whole object;
        // an entry that is no Component is dropped.
        auto* c = dynamic_cast<Component*>(t);
        if (c && c->IsActiveAndEnabled()) out.push_back(t);
    }
    return out;
}

} // namespace

const SortingLayers& Renderer2D::Layers(Engine& engine) {
    // Looked up once and then kept. The fallback is kept too, so a failed load is not tried again
    // on every frame.
    if (!layers_) {
        layers_ = engine.Assets().Load<SortingLayers>(SortingLayers::PATH); // reports when it fails
        if (!layers_) layers_ = SortingLayers::Standard();
    }
    return *layers_;
}

std::vector<WorldRenderer*> Renderer2D::DrawOrder(Engine& engine, const SortingLayers& layers) {
    std::vector<Sorted> sorted;
    for (WorldRenderer* r : ActiveInHierarchy<WorldRenderer>(engine.GetWorld())) {
        // The cast cannot give null here, since ActiveInHierarchy kept only objects that passed
        // it.
        const Component& self = *dynamic_cast<Component*>(r);
        const SceneObject& o = self.Object();
        const int layer = r->SortingLayerIndex(layers, engine.Log(), self);
        sorted.push_back({r, layer, r->sortingOrder, o.transform.Position().z, sorted.size()});
    }
    // std::sort may reorder equal elements, so sequence settles the last ties. On the same layer
    // and order, z 5 is drawn before z 1.
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z; // farther from the camera first
        return a.sequence < b.sequence;
    });
    std::vector<WorldRenderer*> out;
    out.reserve(sorted.size());
    for (const Sorted& s : sorted)
        out.push_back(s.renderer);
    return out;
}

void Renderer2D::Draw(Engine& engine) {
    // Reset before the device check, so a frame without a device reports zeros.
    stats_ = {};
    RenderDevice* device = engine.Get<RenderDevice>();
    if (!device) return;
    device->NewFrame();
    const Camera* camera = Camera::Main(engine.GetWorld());
    const Color clear = camera ? camera->backgroundColor : NO_CAMERA_COLOR;
    const bool cached = camera && device->Shortcuts();
    if (!cached) {
        device->Clear(clear);
        still_.Forget(*device);
    }
    const PixelSize out = device->OutputSize();
    if (camera) {
        DrawContext context{*device,
                            *camera,
                            camera->WorldToScreen(),
                            camera->PixelsPerUnit(),
                            {0, 0, static_cast<float>(out.width), static_cast<float>(out.height)},
                            vertices_,
                            indices_};
        calls_.clear();
        if (cached) device->RecordInto(&calls_);
        for (WorldRenderer* r : DrawOrder(engine, Layers(engine))) {
            // Emptied for each renderer, because SpriteMesh::Append adds to what is already there
            // and the previous sprite would be drawn again.
            vertices_.clear();
            indices_.clear();
            r->DrawWorld(context);
            ++stats_.worldRenderers;
        }
    }
    std::vector<ScreenOverlay*> overlays = ActiveInHierarchy<ScreenOverlay>(engine.GetWorld());
    std::stable_sort(overlays.begin(), overlays.end(), [](const ScreenOverlay* a, const ScreenOverlay* b) {
        return a->OverlayOrder() < b->OverlayOrder();
    });
    for (ScreenOverlay* o : overlays) {
        o->DrawOverlay(*device);
        ++stats_.overlays;
    }
    if (cached) {
        // Recording ends before the cache draws, since the cache uses the same device and reads
        // calls_.
        device->RecordInto(nullptr);
        stats_.callsFromCache = still_.Draw(*device, clear, calls_).fromCache;
    }
}

} // namespace vx
