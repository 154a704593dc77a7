#pragma once
// The title's way into the game. Until the selection screens exist it starts
// the first training test, as a test button would: the test becomes the
// current one and the title the scene it returns to.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;

class PlayButton : public Component {
    VX_COMPONENT(PlayButton, Component)
public:
    std::string trainingScene = "Training__Basic_1"; // the test it starts
    std::string parentScene;                         // where the test returns; empty: this scene
    Ref<Button> button;

    void Start() override;
    /// Disables the button, plays "menuSelect", sets the current test and the parent scene, and changes
    /// scene.
    void Clicked();

    static void Describe(TypeBuilder<PlayButton>& t);
};

} // namespace vx
