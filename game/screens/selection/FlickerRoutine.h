#pragma once
// The flicker of the buttons that lead into unstable places (the tests and the
// zone button of the "Unstable" zone, the experiment button): at random moments
// of scaled time the button's flicker panel shows for one frame, with the
// "menuFlicker" crackle played over the menu sounds. It waits while the game is
// paused, does not run while the option "DisableFlickering" is on, and is
// checked again whenever the player confirms the options.
//
// A button keeps one FlickerRoutine with its bounds and forwards to it:
//
//   void ZoneButton::Start()        { ...; FlickerRoutine::Register(*this); }
//   void ZoneButton::CheckOptions() { flicker.Restart(*this, flickerPanel); }
//
// The flicker panel is a hidden child object of the button; the routine runs on
// the button, under the name ROUTINE, and ends with it.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/level/interfaces/OptionsListeners.h"
#include "game/progress/LastingObjects.h"

namespace vx {

class Image;

class FlickerRoutine {
public:
    static constexpr std::string_view ROUTINE = "Flicker";
    static constexpr std::string_view OPTION = "DisableFlickering";

    /// Seconds of scaled time between two flickers, both ends included.
    float lowerBound;
    float upperBound;

    FlickerRoutine(float lower, float upper) : lowerBound(lower), upperBound(upper) {}

    /// Before the owner's first frame: the options panel calls owner.CheckOptions() after every
    /// confirm (until the scene changes), and it is called once now.
    template <class Owner> static void Register(Owner& owner);
    /// The owner's CheckOptions(): stops its flicker and, unless "DisableFlickering" is on, starts it
    /// again with the panel hidden.
    void Restart(Component& owner, const Ref<Image>& flickerPanel);
    /// Whether the flicker runs.
    bool Running() const { return running_.Running(); }

private:
    RoutineHandle running_;

    static Routine Run(Engine& engine, Ref<Image> flickerPanel, float lower, float upper);
};

template <class Owner> void FlickerRoutine::Register(Owner& owner) {
    World& world = owner.Object().GetWorld();
    if (SceneObject* panel = FindLasting(world, Lasting::OPTIONS_CANVAS))
        for (OptionsListeners* listeners : panel->GetComponents<OptionsListeners>())
            listeners->AddListener([self = Ref<Owner>(&owner)] {
                if (self) self->CheckOptions();
            });
    owner.CheckOptions();
}

} // namespace vx
