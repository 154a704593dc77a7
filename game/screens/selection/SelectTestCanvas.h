#pragma once
// The controller of a test-selection scene: it names the mode and zone whose
// tests the scene lists (the scene "XTests_Aquatic" lists mode "XTests", zone
// "Aquatic"; "Training_" lists the training, whose zone is empty). Its groups
// and buttons find it among their parents; a back button without a scene of
// its own goes to the scene of its mode. On creation it starts the menu music,
// or keeps it playing.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/screens/buttons/ModeSceneSource.h"

namespace vx {

class SelectTestCanvas : public Component, public ModeSceneSource {
    VX_COMPONENT(SelectTestCanvas, Component)
public:
    std::string mode; // "Training", "XTests", "QTests", "ZSparkedTests"
    std::string zone; // "Primary", "Aquatic", "Unstable", "Secret", or "" (training, experiments)

    /// Plays "musMenu" as music, unless it plays already.
    void Awake() override;
    /// The mode's own scene, which bears the mode's name.
    std::string ModeScene() const override { return mode; }

    static void Describe(TypeBuilder<SelectTestCanvas>& t);
};

} // namespace vx
