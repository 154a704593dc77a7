#pragma once
// A banner across the top of the screen, on the transition overlay, that tells
// the player what went wrong with the save in a short, plain sentence (it could
// not be read and was kept aside, or the data folder cannot be written to). It
// shows each of the save data's notices once, for `showSeconds` of real time,
// over every scene, and takes no touches.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vx {

class SaveData;
class Text;

class SaveNotice : public Component {
    VX_COMPONENT(SaveNotice, Component)
public:
    Ref<SceneObject> banner; // hidden between notices
    Ref<Text> message;       // the notice's text, on the banner
    float showSeconds = 9;

    Ref<SaveData> saveData; // tag "GameData", found before the first frame

    void Start() override;
    /// Every frame: shows a new notice of the save data, if there is one.
    void Update() override;
    bool Showing() const;

    static void Describe(TypeBuilder<SaveNotice>& t);

private:
    Routine HideLater();
};

} // namespace vx
