#pragma once
// Collects the triangles of the UI's graphics and hands them to the render
// device, one call per run of the same texture. Positions are screen pixels.

#include <vector>

#include "engine/world/RenderDevice.h"

namespace vx {

class UiPainter {
public:
    explicit UiPainter(RenderDevice& device) : device_(device) {}
    ~UiPainter() { Flush(); }
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    RenderDevice& Device() { return device_; }
    /// The current canvas's screen pixels per canvas unit.
    float CanvasScale() const { return canvasScale_; }
    void SetCanvasScale(float scale) { canvasScale_ = scale; }

    /// A quad: corners lower left, upper left, upper right, lower right, with their
    /// texture coordinates (0..1 from the texture's top left) in the same order.
    void Quad(TextureId texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);
    /// Sends what has been collected to the device.
    void Flush();

    /// Quads drawn since the painter was made (for benchmarks and tests).
    int QuadCount() const { return quads_; }
    int DrawCalls() const { return drawCalls_; }

private:
    RenderDevice& device_;
    float canvasScale_ = 1;
    TextureId texture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int quads_ = 0, drawCalls_ = 0;
};

} // namespace vx
