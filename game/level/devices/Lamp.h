#pragma once
// A flickering lamp decoration, in levels and elsewhere: now and then its glow
// goes out for one frame. Lamps of a level in the zone "Unstable" flicker often;
// the option "DisableFlickering" keeps the glow steady.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class BoolOptions;
class SpriteRenderer;

class Lamp : public Component {
    VX_COMPONENT(Lamp, Component)
public:
    Ref<SpriteRenderer> glow;  // scene value
    Ref<SceneObject> saveData; // the object tagged "GameData": its BoolOptions, else its SaveData
    bool highFlicker = false;  // every 0.1 to 2 s instead of 1 to 10 s

    /// Before the first frame: finds the save data, decides highFlicker, follows
    /// the options panel and applies the options.
    void Start() override;
    /// Restarts FlickerGlow, unless flickering is disabled.
    void CheckOptions();
    Routine FlickerGlow();

    static void Describe(TypeBuilder<Lamp>& t);

private:
    BoolOptions* Options() const;
    /// The option "DisableFlickering", from the game data's BoolOptions where it has
    /// one, else from the save's own options; off without game data.
    bool SteadyLight() const;
};

} // namespace vx
