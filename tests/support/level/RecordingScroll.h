#pragma once
// The camera scroll panel in tests: the points the camera was centred on, and
// how often scrolling was stopped.

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/CameraScroll.h"

namespace vx::test {

class RecordingScroll : public Component, public CameraScroll {
    VX_COMPONENT(RecordingScroll, Component)
public:
    std::vector<Vec2> centred;
    int stops = 0;
    void SetCameraPosition(Vec2 p) override { centred.push_back(p); }
    void StopScroll() override { ++stops; }
};

} // namespace vx::test
