#pragma once
// The headless backend: no window and no display needed. Frames are drawn by
// SDL's software renderer into an off-screen picture of the virtual screen size,
// which Screenshot writes as PNG. Every frame stands for a fixed real time.
// There is no keyboard and no touch input; tests set touches on the engine.

#include <memory>

#include "engine/core/Math.h"
#include "engine/platform/Backend.h"

namespace vx {

struct SdlCanvas;

class SdlHeadlessBackend : public Backend {
public:
    SdlHeadlessBackend();
    ~SdlHeadlessBackend() override;
    bool Open(Engine& engine, const BackendConfig& config) override;
    /// Finishes the last frame's drawing; every frame stands for the same time.
    double NextFrameSeconds() override;
    bool Screenshot(const std::filesystem::path& file) override;

    /// The colour of a pixel of the last frame, in screen pixels from the bottom left
    /// (transparent black outside the picture).
    Color PixelAt(int x, int y) const;

private:
    std::shared_ptr<SdlCanvas> canvas_;
    double frameSeconds_ = 0.02;
    const Diagnostics* log_ = nullptr; // the engine's, once open
};

} // namespace vx
