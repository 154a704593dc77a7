/*
 * Sizes and tints a backdrop sprite from the main camera's orthographic view. Awake finds the
 * camera and sprite that SetSize depends on, and Update calls SetSize again only when the aspect
 * ratio differs from the stored one.
 */
#include "game/story/backgrounds/UIBackground.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace vx {

VX_REGISTER_COMPONENT(UIBackground)

void UIBackground::Describe(TypeBuilder<UIBackground>& t) {
    t.Field("variants", &UIBackground::variants)
        .Field("activeVariant", &UIBackground::activeVariant)
        .Field("yScale", &UIBackground::yScale);
    t.Method("SetSize", &UIBackground::SetSize);
}

Color UIBackground::ActiveColor() const {
    if (variants.empty()) return {1, 1, 1, 1};
    const int n = static_cast<int>(variants.size());
    // std::clamp with bounds 1 and 0 would be undefined, hence the empty test above. With three
    // variants, 0 picks the first and 5 the third.
    return variants[static_cast<std::size_t>(std::clamp(activeVariant, 1, n) - 1)];
}

void UIBackground::Awake() {
    mainCamera = Camera::Main(Object().GetWorld());
    if (const Camera* camera = mainCamera.Get()) cameraAspect = camera->Aspect();
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = ActiveColor();
    Object().transform.localScale = {yScale, yScale};
    SetSize();
}

void UIBackground::Update() {
    if (const Camera* camera = mainCamera.Get(); camera && camera->Aspect() != cameraAspect) SetSize();
}

void UIBackground::SetSize() {
    const Camera* camera = mainCamera.Get();
    SpriteRenderer* sprite = spriteRenderer.Get();
    if (!camera || !sprite || yScale <= 0) return;
    const float a = camera->Aspect(), h = camera->orthographicSize;
    cameraAspect = a;
    // The width is divided by yScale because the object's scale multiplies it again. With h 5, a
    // 1.6 and yScale 0.8 the size is 20 by 10, drawn 16 by 8; a centre at y 1 puts the top edge at
    // 5.
    sprite->size = {2 * h * a / yScale, 2 * h};
    Object().transform.localPosition = {0, h * (1 - yScale), Object().transform.localPosition.z};
}

} // namespace vx
