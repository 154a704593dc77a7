/*
 * Runs an endless coroutine on the owning button that waits a random time, crackles and shows the
 * panel for one frame. Restart is the one way in: it stops the routine, then starts it again if
 * the option allows.
 */
#include "game/screens/selection/FlickerRoutine.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"

namespace vx {

namespace {
void Show(const Ref<Image>& panel, bool shown) {
    if (Image* image = panel.Get()) image->Object().SetActive(shown);
}
} // namespace

void FlickerRoutine::Restart(Component& owner, const Ref<Image>& flickerPanel) {
    owner.StopRoutine(ROUTINE);
    Show(flickerPanel, false); // stopped in its one shown frame: hide it again
    const auto* options = FindLasting<SaveData>(owner.Object().GetWorld(), Lasting::GAME_DATA);
    // Without save data the option counts as off and the flicker runs.
    if (options && options->GetBoolOption(OPTION)) return;
    running_ = owner.StartRoutine(std::string(ROUTINE), Run(owner.GetEngine(), flickerPanel, lowerBound, upperBound));
}

// Panel and bounds come by value, so the suspended coroutine keeps its own copies; changed bounds
// take effect at the next Restart.
Routine FlickerRoutine::Run(Engine& engine, Ref<Image> flickerPanel, float lower, float upper) {
    while (true) {
        co_await WaitSeconds(engine.GetRandom().Range(lower, upper));
        if (auto* sounds = FindLasting<SoundManager>(engine.GetWorld(), Lasting::SOUND_MANAGER))
            sounds->PlayMenuSoundOverlay("menuFlicker");
        Show(flickerPanel, true);
        co_await NextFrame();
        Show(flickerPanel, false);
    }
}

} // namespace vx
