#pragma once
// What every visible UI element has: a colour (with alpha), whether it catches
// pointers (raycast target), and how it draws itself into its rectangle.
//
// Graphic is a mix-in next to the component base (Image is a SpriteTarget,
// Text a plain component); the UI finds graphics by asking each component.
// The colour seen on screen is colour × the tint of a control's transition ×
// the alpha of the canvas groups above.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class RectTransform;
class UiPainter;

class Graphic {
public:
    virtual ~Graphic() = default;

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Sets only the alpha, keeping red, green and blue.
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    /// Set by the transitions of controls (buttons, toggles); white when none.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    /// The component this graphic is.
    virtual Component& GraphicComponent() = 0;
    /// Draws into the rectangle; `alpha` is that of the canvas groups above.
    virtual void Paint(UiPainter& painter, const RectTransform& rect, float alpha) = 0;
    /// Whether a point inside the rectangle (in the rectangle's own space) hits
    /// the graphic itself; images test the sprite's alpha here.
    virtual bool HitsPoint(const RectTransform& /*rect*/, Vec2 /*local*/) const { return true; }

    /// colour × tint × alpha.
    Color ShownColor(float alpha) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * alpha};
    }

protected:
    Color color_;
    bool raycastTarget_ = true;
    Color tint_;
};

/// The graphic of a component, or nullptr.
inline Graphic* AsGraphic(Component* c) {
    return dynamic_cast<Graphic*>(c);
}

} // namespace vx
