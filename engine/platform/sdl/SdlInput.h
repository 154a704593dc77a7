#pragma once
// Turns SDL's events into the engine's touches and keys. The left mouse button
// is finger 0; touch-screen fingers get the smallest free id from 1 up, kept
// while the finger is down. Positions are screen pixels from the bottom left.
//
// A frame's phases: a finger that goes down is BEGAN; one that was down before
// and moves is MOVED, else STATIONARY; one that lifts is ENDED, and is gone the
// frame after. A finger that goes down and lifts within one frame is reported
// BEGAN in that frame and ENDED in the next, so that no tap is lost. The mouse
// wheel's notches are summed over the frame. When the
// window loses the focus every finger is CANCELED.

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/world/RenderDevice.h"

union SDL_Event;

namespace vx {

class Keyboard;

class SdlInput {
public:
    /// Starts a frame: drops the fingers that ended or were cancelled last frame.
    void BeginFrame();
    /// Takes one event; true when it was input. `screen` is the drawable size in
    /// pixels; `pixelsPerPoint` turns window points (the mouse's) into pixels.
    bool Handle(const SDL_Event& event, PixelSize screen, float pixelsPerPoint, Keyboard* keyboard);
    /// Every finger still down becomes CANCELED (the window lost the focus).
    void CancelAll();
    /// This frame's touches, by finger id.
    std::vector<Touch> Touches() const;
    void Publish(Input& input) const {
        input.SetTouches(Touches());
        input.SetScrollWheel(wheel_);
    }

private:
    struct Finger {
        Touch touch;
        bool endPending = false; // went down and up in the same frame
    };
    void Down(int id, Vec2 position);
    void Move(int id, Vec2 position);
    void Up(int id, Vec2 position);
    int FingerFor(long long device, long long finger, bool allocate);

    std::map<int, Finger> fingers_;                             // by engine finger id
    std::map<std::pair<long long, long long>, int> sdlFingers_; // (touch device, finger) → engine id
    float wheel_ = 0;                                           // notches turned this frame
};

} // namespace vx
