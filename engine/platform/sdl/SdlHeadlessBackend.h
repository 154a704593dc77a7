#pragma once
// The headless backend: no window and no display needed. Frames are drawn by
// SDL's software renderer into an off-screen picture of the virtual screen size,
// which Screenshot writes as PNG. Every frame stands for a fixed real time.

#include "engine/platform/Backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace vx {

class SdlHeadlessBackend : public Backend {
public:
    ~SdlHeadlessBackend() override;
    bool Open(Engine& engine, const BackendConfig& config) override;
    double NextFrameSeconds() override { return frameSeconds_; }
    bool Screenshot(const std::filesystem::path& file) override;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    double frameSeconds_ = 0.02;
};

} // namespace vx
