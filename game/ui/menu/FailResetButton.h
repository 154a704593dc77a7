#pragma once
// The button the menu overlay shows in its fail form, once a test can no
// longer be won: it restarts the test. It has no sound of its own.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class FailResetButton : public Component {
    VX_COMPONENT(FailResetButton, Component)
public:
    /// Before the first frame: attaches Clicked to its own button.
    void Start() override;
    /// Has the level above reload the test.
    void Clicked();

    static void Describe(TypeBuilder<FailResetButton>& t);
};

} // namespace vx
