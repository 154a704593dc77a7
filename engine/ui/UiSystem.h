#pragma once
// The UI's place in the frame loop:
//   BeginFrame (after the backend has read input): the event system delivers
//   this frame's pointer events, so click handlers run before the frame's
//   simulation steps and updates;
// Drawing is not here: each canvas is a screen overlay that the world's
// renderer draws after the world (Canvas.h).
//
// InstallUi adds the system and provides the EventSystem service; call it once
// at start-up, after the backend has opened (so input is read first).

#include "engine/core/EngineSystem.h"

namespace vx {

class Engine;

class UiSystem : public EngineSystem {
public:
    void BeginFrame(Engine& engine) override;
};

/// Adds the UI system and the event system; does nothing the second time.
void InstallUi(Engine& engine);

} // namespace vx
