/*
 * Makes a lamp's glow blink at random moments unless the options ask for steady light. Start finds
 * the lasting options data, subscribes to the options panel and calls CheckOptions, which ends a
 * running flicker and starts a new one only where it is allowed.
 */
#include "game/level/devices/Lamp.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"

#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/BoolOptions.h"
#include "game/level/interfaces/OptionsListeners.h"

namespace vx {

VX_REGISTER_COMPONENT(Lamp)

void Lamp::Describe(TypeBuilder<Lamp>& t) {
    t.Field("glow", &Lamp::glow);
    t.Method("CheckOptions", &Lamp::CheckOptions);
}

void Lamp::Start() {
    World& world = GetEngine().GetWorld();
    saveData = FindLasting(world, Lasting::GAME_DATA);
    const Level* level = Object().GetComponentInParent<Level>(true);
    highFlicker = level && level->test && level->test->zone == "Unstable";
    if (SceneObject* panel = FindLasting(world, Lasting::OPTIONS_CANVAS))
        for (OptionsListeners* listeners : panel->GetComponents<OptionsListeners>())
            listeners->AddListener([lamp = Ref<Lamp>(this)] {
                // The listener may outlive the lamp, so it holds a Ref and does nothing once the
                // lamp is gone.
                if (lamp) lamp->CheckOptions();
            });
    CheckOptions();
}

BoolOptions* Lamp::Options() const {
    SceneObject* data = saveData.Get();
    return data ? data->GetComponent<BoolOptions>() : nullptr;
}

void Lamp::CheckOptions() {
    // Stopping first keeps a second flicker loop from running beside the old one when the options
    // change.
    StopRoutine("FlickerGlow");
    if (glow) glow->SetEnabled(true); // stopped between going out and coming back: light it
    if (!SteadyLight()) StartRoutine("FlickerGlow", FlickerGlow());
}

bool Lamp::SteadyLight() const {
    // BoolOptions decides alone when present, and SaveData is asked only without it. With neither,
    // the lamp flickers.
    if (const BoolOptions* options = Options()) return options->GetBoolOption("DisableFlickering");
    SceneObject* data = saveData.Get();
    const SaveData* save = data ? data->GetComponent<SaveData>() : nullptr;
    return save && save->GetBoolOption("DisableFlickering");
}

Routine Lamp::FlickerGlow() {
    Random& random = GetEngine().GetRandom();
    while (true) {
        // The glow stays lit for 0.1 to 2 seconds in the "Unstable" zone and 1 to 10 elsewhere,
        // then goes dark for a single frame.
        co_await WaitSeconds(highFlicker ? random.Range(0.1f, 2.0f) : random.Range(1.0f, 10.0f));
        if (glow) glow->SetEnabled(false);
        co_await NextFrame();
        if (glow) glow->SetEnabled(true);
    }
}

} // namespace vx
