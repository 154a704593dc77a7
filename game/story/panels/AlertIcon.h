#pragma once
// The small marker that says something new is waiting (an office character
// with news, a question not yet asked): it pulses between half and full opacity
// once every 1.4 seconds of real time, so it keeps pulsing while the game is paused.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Image;

class AlertIcon : public Component {
    VX_COMPONENT(AlertIcon, Component)
public:
    Ref<Image> icon; // the image whose alpha pulses; default: the own image

    void Awake() override;
    /// Every frame: white, alpha = Pulse(real seconds since start-up).
    void Update() override;

    /// clamp(pingpong(t, 0.7) + 0.45, 0.5, 1).
    static float Pulse(double seconds);

    static void Describe(TypeBuilder<AlertIcon>& t);
};

} // namespace vx
