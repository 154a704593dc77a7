#pragma once
// A menu scene's tinted backdrop sprite, seen through the main camera: it
// covers the full width of the view and the top `yScale` of its height, and
// fits again on the frame after the aspect ratio changes. The tint is one of
// several, chosen by a 1-based index that is clamped to the list.

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Camera;
class SpriteRenderer;

class UIBackground : public Component {
    VX_COMPONENT(UIBackground, Component)
public:
    std::vector<Color> variants;
    int activeVariant = 1; // 1-based; clamped to 1..variants
    float yScale = 1;      // share of the view's height covered, from the top
    Ref<Camera> mainCamera;
    Ref<SpriteRenderer> spriteRenderer;
    float cameraAspect = 0;

    /// On creation: tints and scales the own sprite, then fits it.
    void Awake() override;
    /// Fits again when the camera's aspect ratio is not the one last fitted.
    void Update() override;
    void SetSize();

    /// The tint chosen by `activeVariant` (white with no variants).
    Color ActiveColor() const;

    static void Describe(TypeBuilder<UIBackground>& t);
};

} // namespace vx
