#pragma once
// The four objects that live for the whole run, brought by the first scene and
// kept across scene loads, and how components find them: by kind, not by a tag
// typed out at each call, so that a misspelt name fails to compile instead of
// finding nothing. The tags themselves stay in the templates
// (content/prefabs/persistent/), which must carry exactly these.
//
//   saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
//   soundManager = FindLasting(world, Lasting::SOUND_MANAGER);

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace vx {

enum class Lasting {
    GAME_DATA,         // SaveData, TempData, TestData, UnlockData
    SOUND_MANAGER,     // SoundManager: LevelSounds, MenuSounds
    OPTIONS_CANVAS,    // OptionsCanvas: OptionsListeners
    TRANSITION_CANVAS, // TransitionCanvas: SceneChanger
};

/// The tag the object of that kind carries.
constexpr std::string_view LastingTag(Lasting which) {
    switch (which) {
    case Lasting::GAME_DATA: return "GameData";
    case Lasting::SOUND_MANAGER: return "SoundManager";
    case Lasting::OPTIONS_CANVAS: return "OptionsCanvas";
    case Lasting::TRANSITION_CANVAS: return "TransitionCanvas";
    }
    return "";
}

/// The lasting object of that kind; nullptr while there is none (a test scene without it).
inline SceneObject* FindLasting(const World& world, Lasting which) {
    return world.FindWithTag(LastingTag(which));
}

/// Its component of type T (a class or an interface it implements); nullptr where either is absent.
template <class T> T* FindLasting(const World& world, Lasting which) {
    SceneObject* o = FindLasting(world, which);
    return o ? o->GetComponent<T>() : nullptr;
}

} // namespace vx
