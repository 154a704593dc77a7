#pragma once
// One authored moment of a cutscene: after `functionDelay` seconds of scaled
// time it fires its event (object and operation pairs written in the scene),
// records `saveFlag` and removes its object. Flags decide whether it fires at
// all, as for dialogue triggers: `requiredFlag` must be set, `cancelFlag` and
// `saveFlag` must not be; an empty flag is no condition. Scaled time stops
// while a dialogue is open, so a trigger due during the talk fires that much
// later.
//
//   { "type": "CutsceneTrigger", "functionDelay": 4,
//     "function": [ { "object": "Canvas/Infusion", "operation": "StartGlow" } ] }

#include <string>

#include "engine/assets/AuthoredEvent.h"
#include "engine/assets/Reflect.h"

namespace vx {

class SaveData;

class CutsceneTrigger : public Component {
    VX_COMPONENT(CutsceneTrigger, Component)
public:
    AuthoredEvent function;
    float functionDelay = 0.01f; // scaled seconds from the scene's start
    std::string requiredFlag, saveFlag, cancelFlag;
    Ref<SaveData> saveData; // tag "GameData"

    /// Before the first frame: removes itself when the flags forbid it, else schedules the event.
    void Start() override;
    /// Fires the event, records the flag and removes the trigger's object.
    void CallFunction();

    bool FlagsAllow() const;

    static void Describe(TypeBuilder<CutsceneTrigger>& t);
};

} // namespace vx
