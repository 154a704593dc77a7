#pragma once
// One spark of the finale's swarm: set up at the edge of the screen it moves
// away from, it crosses the screen along one axis with a sideways wobble and,
// once past the far edge, hands itself back to the finale's pool.

#include <memory>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Canvas;
class Sprite;
class RectTransform;
class ZLabCutscene;

class ZLabSpark : public Component {
    VX_COMPONENT(ZLabSpark, Component)
public:
    static constexpr float TARGET_DISTANCE = 400; // how far out it heads, at least
    static constexpr float MAX_WOBBLE = 2;

    Ref<Canvas> canvas;      // the enclosing canvas
    Ref<ZLabCutscene> lab;   // the finale whose pool it belongs to
    Ref<RectTransform> rect; // its own rectangle
    int vertMult = 0, horMult = 0; // direction factors, one of them 0
    float moveSpeed = 0;           // UI units a second
    // Its picture for each way it flies, up, down, right, left; without all
    // four the template's picture is turned instead (drawn the slower way).
    std::vector<std::shared_ptr<const Sprite>> directionSprites;

    /// Finds its rectangle and canvas, and the shape the template gives it.
    void Awake() override;
    /// A random width (40 to 59, along the way it flies) and direction, placed
    /// just beyond the edge it moves away from, in the middle half of that
    /// edge; then it moves.
    void Setup(float speed);

    static void Describe(TypeBuilder<ZLabSpark>& t);

private:
    Routine MoveAcrossScreen();
    float aspect_ = 1; // height / width of the template's rectangle
    // Its place and size as it sets them: reading them back from the rectangle
    // would lay the whole canvas out again for every spark of every frame.
    Vec2 at_, size_;
};

} // namespace vx
