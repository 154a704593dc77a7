#pragma once
// Pausing and resuming a menu scene, and changing scenes from its buttons.
// Paused: the audio listener paused, time scale 0 and no simulation step.
// Resumed: the listener playing, time scale 1 and the usual 0.02 s step.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/level/interfaces/SceneChanger.h"
#include "game/story/panels/MenuSounds.h"

namespace vx::GamePause {

inline void Pause(Engine& engine, MenuSounds* sounds) {
    if (sounds) sounds->SetAudioPaused(true);
    engine.GetTime().SetTimeScale(0);
    engine.GetTime().SetFixedDeltaTime(0);
}

inline void Resume(Engine& engine, MenuSounds* sounds) {
    if (sounds) sounds->SetAudioPaused(false);
    engine.GetTime().SetTimeScale(1);
    engine.GetTime().SetFixedDeltaTime(Time::DEFAULT_STEP);
}

/// Through the transition overlay; false when the scene has none.
inline bool ChangeScene(World& world, const std::string& sceneName) {
    SceneObject* overlay = world.FindWithTag("TransitionCanvas");
    SceneChanger* changer = overlay ? overlay->GetComponent<SceneChanger>() : nullptr;
    if (!changer) return false;
    changer->SceneTransition(sceneName);
    return true;
}

} // namespace vx::GamePause
