#pragma once
// What panels and dialogue boxes ask of the sound manager (the persistent
// object tagged "SoundManager"). Clips are named by the sound manager's clip
// fields ("menuSelect", "menuCancel", "menuContinue"). The sound manager
// implements this next to its Component base; a panel without one stays silent.

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace vx {

class MenuSounds {
public:
    virtual ~MenuSounds() = default;
    /// Stops whatever the menu sound player plays and plays the clip once on it.
    virtual void PlayMenuSound(std::string_view clip) = 0;
    /// Pauses or resumes all audio output (the listener's pause).
    virtual void SetAudioPaused(bool paused) = 0;
};

/// The menu sounds of the sound manager object, or nullptr when there is none.
inline MenuSounds* FindMenuSounds(const Ref<SceneObject>& soundManager) {
    SceneObject* o = soundManager.Get();
    return o ? o->GetComponent<MenuSounds>() : nullptr;
}

} // namespace vx
