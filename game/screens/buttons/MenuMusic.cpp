/*
 * Requests the scene's clip by name from the lasting sound manager, once in Awake; without a sound
 * manager it does nothing.
 */
#include "game/screens/buttons/MenuMusic.h"

#include "engine/core/World.h"
#include "game/progress/LastingObjects.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(MenuMusic)

void MenuMusic::Describe(TypeBuilder<MenuMusic>& t) {
    t.Field("clip", &MenuMusic::clip);
}

void MenuMusic::Awake() {
    if (auto* sounds = FindLasting<SoundManager>(Object().GetWorld(), Lasting::SOUND_MANAGER))
        sounds->PlayMusic(std::string_view(clip));
}

} // namespace vx
