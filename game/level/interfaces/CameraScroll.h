#pragma once
// What the level asks of the camera scroll panel.

#include "engine/core/Math.h"

namespace vx {

class CameraScroll {
public:
    virtual ~CameraScroll() = default;
    /// Centres the camera on a point of the level plane.
    virtual void SetCameraPosition(Vec2 position) = 0;
    /// Stops any drag or glide.
    virtual void StopScroll() = 0;
};

} // namespace vx
