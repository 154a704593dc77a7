#pragma once
// Where a cutscene's scene goes once it has played: a trigger's event calls
// ExitScene at the authored moment, and the scene changes to `sceneName`.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class CutsceneExit : public Component {
    VX_COMPONENT(CutsceneExit, Component)
public:
    std::string sceneName;

    /// Changes scene through the transition overlay; nothing without a name.
    void ExitScene();

    static void Describe(TypeBuilder<CutsceneExit>& t);
};

} // namespace vx
