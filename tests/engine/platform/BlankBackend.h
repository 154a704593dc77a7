#pragma once
// A backend with nothing to show, for tests of the headless run's schedules:
// every frame lasts 0.02 s.

#include "engine/platform/Backend.h"

namespace vx {

class BlankBackend : public Backend {
public:
    bool Open(Engine&, const BackendConfig&) override { return true; }
    double NextFrameSeconds() override { return 0.02; }
    bool Screenshot(const std::filesystem::path&) override { return false; }
};

} // namespace vx
