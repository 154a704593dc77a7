#pragma once
// The desktop backend: an SDL window with a hardware renderer (software where
// there is none). Mouse button 1 acts as finger 0; real touch screens report
// their fingers.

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
};

} // namespace vx
