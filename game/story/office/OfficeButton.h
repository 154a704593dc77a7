#pragma once
// The button on the menu screens that leads to the office. Its faces show who
// is there to talk to (a face whose character is locked or gone is black or
// hidden), and its alert icon says that a question is waiting: some unlocked
// question of some unlocked character has not been asked.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class AlertIcon;
class Button;

class OfficeButton : public Component {
    VX_COMPONENT(OfficeButton, Component)
public:
    std::string sceneName = "Office";
    Ref<SceneObject> soundManager, transitionCanvas;
    Ref<Button> button;
    Ref<AlertIcon> alertIcon;

    /// Binds the click, sets the alert and the faces, and starts the menu music.
    void Start() override;
    /// Plays "menuSelect" and changes to the office.
    void Clicked();
    bool AlertShown() const;

    static void Describe(TypeBuilder<OfficeButton>& t);
};

/// A face inside the office button.
class OfficeButtonFace : public Component {
    VX_COMPONENT(OfficeButtonFace, Component)
public:
    std::string character;
    std::string hideFlag;     // set: the face is gone (black or hidden)
    bool blackLocked = false; // a face that is not there shows black instead of hiding

    static void Describe(TypeBuilder<OfficeButtonFace>& t);
};

} // namespace vx
