#pragma once
// The win screen's next-test button: loads the test with the next number of the
// same group. It is there only when such a test exists and the current test is
// not a variant; otherwise it removes its own object on creation.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;

class NextButton : public Component {
    VX_COMPONENT(NextButton, Component)
public:
    Ref<Button> button;

    /// On creation: takes its button and attaches Clicked when there is a next
    /// test; otherwise removes its object.
    void Awake() override;
    /// Plays "menuSelect" and has the level above go to the next test.
    void Clicked();

    static void Describe(TypeBuilder<NextButton>& t);
};

} // namespace vx
