#pragma once
// The win screen's exit button: back to the scene the test was started from.
// Until basic training is done (save flag "BasicTrainingDone") it removes its
// own object, so a new player goes on from test to test.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;

class ExitButton : public Component {
    VX_COMPONENT(ExitButton, Component)
public:
    static constexpr const char* TRAINING_FLAG = "BasicTrainingDone";

    Ref<Button> button;

    /// Before the first frame: takes its button; attaches Clicked once basic
    /// training is done, else removes its object.
    void Start() override;
    /// Plays "menuCancel" and has the level above return to the parent scene.
    void Clicked();

    static void Describe(TypeBuilder<ExitButton>& t);
};

} // namespace vx
