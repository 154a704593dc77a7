#pragma once
// The music of a menu scene that has no selection canvas to start it (the mode
// selection, the mode scenes): on creation it asks the sound manager for its
// clip, which carries on without a restart when it is already playing.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class MenuMusic : public Component {
    VX_COMPONENT(MenuMusic, Component)
public:
    std::string clip = "musMenu"; // a music clip of the sound manager, by field name

    void Awake() override;

    static void Describe(TypeBuilder<MenuMusic>& t);
};

} // namespace vx
