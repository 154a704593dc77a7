#pragma once
// Turns SDL's events into the engine's touch list: real fingers keep their ids
// (offset past 0), the left mouse button is finger 0. Positions are screen pixels
// with the origin at the bottom left.

#include <map>

#include "engine/core/Input.h"

namespace vx {

class Engine;

class SdlInput {
public:
    /// Reads the pending events; `pixelsPerPoint` converts window points to drawable pixels.
    void Poll(Engine& engine, float pixelsPerPoint);

private:
    std::map<long long, Touch> down_; // fingers currently on the screen
};

} // namespace vx
