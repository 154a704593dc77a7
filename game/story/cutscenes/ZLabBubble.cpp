/*
 * Moves one pooled bubble from below the canvas to above it. Awake must have found the rectangle
 * and root canvas before Setup places the bubble and starts MoveUpScreen, which deactivates it at
 * the top and hands it back to `lab`.
 */
#include "game/story/cutscenes/ZLabBubble.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/story/cutscenes/ZLabCutscene.h"

namespace vx {

VX_REGISTER_COMPONENT(ZLabBubble)

void ZLabBubble::Describe(TypeBuilder<ZLabBubble>& t) {
    t.Field("moveSpeed", &ZLabBubble::moveSpeed);
}

void ZLabBubble::Awake() {
    rect = GetComponent<RectTransform>();
    if (RectTransform* r = rect.Get()) {
        canvas = r->RootCanvas();
        const Vec2 size = r->SizeDelta();
        if (size.x > 0) aspect_ = size.y / size.x;
    }
}

void ZLabBubble::Setup() {
    RectTransform* r = rect.Get();
    Canvas* c = canvas.Get();
    if (!r || !c) return;
    Random& random = GetEngine().GetRandom();
    const float width = static_cast<float>(random.Range(30, 80));
    size_ = {width, width * aspect_};
    r->SetSizeDelta(size_);
    const Vec2 half = c->Size() * 0.5f;
    // On an 800 by 600 canvas, a bubble 60 high starts at y -360 with x between -400 and 400.
    at_ = {random.Range(0.0f, 2 * half.x) - half.x, -(half.y + size_.y)};
    r->SetAnchoredPosition(at_);
    moveSpeed = static_cast<float>(random.Range(100, 200));
    StartRoutine("MoveUpScreen", MoveUpScreen());
}

Routine ZLabBubble::MoveUpScreen() {
    while (true) {
        RectTransform* r = rect.Get();
        Canvas* c = canvas.Get();
        if (!r || !c) co_return;
        // Read again each frame, so a canvas that changes size moves the finish line. With height
        // 1080 and a bubble 60 high, top is 600 and the target 601; with height 600 they are 360
        // and 400.
        const float top = c->Size().y * 0.5f + size_.y;
        Vec2& at = at_;
        if (at.y > top) break;
        // Heading at least past the top edge, however tall the screen: a bubble never stops on it.
        const float target = std::max(TARGET_HEIGHT, top + 1);
        at.y = MoveTowards({0, at.y, 0}, {0, target, 0}, moveSpeed * GetEngine().GetTime().UnscaledDeltaTime()).y;
        r->SetAnchoredPosition(at);
        co_await NextFrame();
    }
    Object().SetActive(false);
    if (ZLabCutscene* l = lab.Get()) l->BubbleFree(this);
}

} // namespace vx
