#pragma once
// The transition overlay in tests: the scenes asked for, in order.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/SceneChanger.h"

namespace vx::test {

class RecordingSceneChanger : public Component, public SceneChanger {
    VX_COMPONENT(RecordingSceneChanger, Component)
public:
    std::vector<std::string> scenes;
    void SceneTransition(const std::string& name) override { scenes.push_back(name); }
};

} // namespace vx::test
