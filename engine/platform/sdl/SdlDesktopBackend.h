#pragma once
// The desktop backend: a resizable, high-DPI-aware SDL window with a hardware
// renderer and vsync, or SDL's software renderer where the machine has no GPU
// (SdlWindowRenderer.h). The left
// mouse button acts as finger 0; touch screens report their fingers. F11
// switches between the window and full screen; Ctrl+Escape or closing the
// window quits. Frames are paced to the display's refresh rate without spinning
// (vsync, else a sleep), and a minimised window sleeps until something happens.

#include <memory>

#include "engine/platform/Backend.h"

namespace vx {

class SdlDesktopBackend : public Backend {
public:
    SdlDesktopBackend();
    ~SdlDesktopBackend() override;
    bool Open(Engine& engine, const BackendConfig& config) override;
    double NextFrameSeconds() override;
    bool Screenshot(const std::filesystem::path& file) override;

    struct State;

private:
    std::unique_ptr<State> state_;
    const Diagnostics* log_ = nullptr; // the engine's, once open
};

} // namespace vx
