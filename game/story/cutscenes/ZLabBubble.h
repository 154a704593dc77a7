#pragma once
// One bubble rising through the finale's tube: it starts just below the
// bottom edge anywhere across the screen, rises on real time (so it goes on
// while the game is paused) and hands itself back to the pool at the top.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Canvas;
class RectTransform;
class ZLabCutscene;

class ZLabBubble : public Component {
    VX_COMPONENT(ZLabBubble, Component)
public:
    static constexpr float TARGET_HEIGHT = 400; // how far up it heads, at least

    Ref<Canvas> canvas;
    Ref<ZLabCutscene> lab;
    Ref<RectTransform> rect;
    float moveSpeed = 0; // UI units a second of real time

    void Awake() override;
    /// A random width (30 to 79), place across the bottom edge and speed (100 to 199); then it rises.
    void Setup();

    static void Describe(TypeBuilder<ZLabBubble>& t);

private:
    Routine MoveUpScreen();
    float aspect_ = 1;
    Vec2 at_, size_; // as it sets them (reading them back would lay the canvas out again)
};

} // namespace vx
