#pragma once
// What the player's fingers (or the mouse, as finger 0) do this frame, and the
// screen size. The platform backend fills it at the start of every frame.
// Screen positions are in pixels with the origin at the bottom left.

#include <vector>

#include "engine/core/Math.h"

namespace vx {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::BEGAN;
    Vec2 position;
    Vec2 deltaPosition;
};

class Input {
public:
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    /// How far the mouse wheel turned this frame, in notches: above 0 away from
    /// the player (up), below 0 towards them; 0 without a wheel.
    float ScrollWheel() const { return scrollWheel_; }
    /// Whether the platform turns touches into mouse events as well (the game switches it off).
    bool SimulateMouseWithTouches() const { return simulateMouse_; }
    void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }

    // For the platform backends and test drivers.
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void SetScreenSize(int width, int height) { screenWidth_ = width, screenHeight_ = height; }
    void SetScrollWheel(float notches) { scrollWheel_ = notches; }

private:
    std::vector<Touch> touches_;
    int screenWidth_ = 1280, screenHeight_ = 720;
    float scrollWheel_ = 0;
    bool simulateMouse_ = true;
};

} // namespace vx
