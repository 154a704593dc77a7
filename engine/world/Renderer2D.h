#pragma once
// Draws each frame: the main camera's background, then every active, enabled
// WorldRenderer through the camera, sorted back to front (sorting layer, order in
// layer, the farthest z first, then hierarchy order), then the screen overlays
// (UI canvases) in their order. Draws nothing where no RenderDevice is provided.
// The world's back layers come from a picture while they stay unchanged
// (StillLayerCache.h), unless the device's shortcuts are off.
//
// The platform backends add it; start-up code that has no backend may add it
// itself together with a device.

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/world/RenderDevice.h"
#include "engine/world/StillLayerCache.h"

namespace vx {

class SortingLayers;
class WorldRenderer;
class ScreenOverlay;
class Component;

class Renderer2D : public EngineSystem {
public:
    /// The colour of a screen without a main camera.
    static constexpr Color NO_CAMERA_COLOR{0.086f, 0.110f, 0.165f, 1};

    struct FrameStats {
        int worldRenderers = 0; // drawn (or skipped as off-screen) this frame
        int overlays = 0;
        int callsFromCache = 0; // world drawing calls copied from the still layers' picture
    };

    void Draw(Engine& engine) override;

    /// The world renderers in the order they are drawn, for the given world.
    static std::vector<WorldRenderer*> DrawOrder(Engine& engine, const SortingLayers& layers);
    const FrameStats& LastFrame() const { return stats_; }

private:
    const SortingLayers& Layers(Engine& engine);

    std::shared_ptr<const SortingLayers> layers_;
    StillLayerCache still_;
    std::vector<DrawCall> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    FrameStats stats_;
};

} // namespace vx
