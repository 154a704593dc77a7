/*
 * Starts the menu music as soon as the test-selection scene's controller wakes, and does nothing
 * if no sound manager is found; mode and zone are registered as fields.
 */
#include "game/screens/selection/SelectTestCanvas.h"

#include "game/progress/LastingObjects.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(SelectTestCanvas)

void SelectTestCanvas::Describe(TypeBuilder<SelectTestCanvas>& t) {
    t.Field("mode", &SelectTestCanvas::mode).Field("zone", &SelectTestCanvas::zone);
}

void SelectTestCanvas::Awake() {
    if (auto* sounds = FindLasting<SoundManager>(Object().GetWorld(), Lasting::SOUND_MANAGER))
        sounds->PlayMusic(std::string_view("musMenu"));
}

} // namespace vx
