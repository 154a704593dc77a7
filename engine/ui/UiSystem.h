#pragma once
// The UI's place in the frame loop:
//   BeginFrame (after the backend has read input): the event system delivers
//   this frame's pointer events, so click handlers run before the frame's
//   simulation steps and updates;
//   Draw: every canvas is laid out and drawn over the world.
//
// InstallUi adds the system and provides the EventSystem service; call it once
// at start-up, after the backend has opened (so input is read first).

#include "engine/core/EngineSystem.h"
#include "engine/ui/UiRenderer.h"

namespace vx {

class Engine;

class UiSystem : public EngineSystem {
public:
    void BeginFrame(Engine& engine) override;
    void Draw(Engine& engine) override;
    /// What the last Draw drew.
    const UiRenderer::Stats& LastDraw() const { return last_; }

private:
    UiRenderer::Stats last_;
};

/// Adds the UI system and the event system; does nothing the second time.
void InstallUi(Engine& engine);

} // namespace vx
