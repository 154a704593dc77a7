#pragma once
// The base of every control (button, toggle, slider): whether it can be used,
// and the colour-tint transition that shows its state on its target graphic.
//
// States, first match wins: disabled (not interactable, itself or through a
// canvas group above), pressed (a pointer went down on it and is still over
// it), highlighted (a pointer is over it), selected (Select() was called, or a
// pointer went down on it, and nothing else has been selected since), normal.
//
// Pointer handlers (named operations, called by the event system):
// OnPointerEnter, OnPointerExit, OnPointerDown, OnPointerUp.

#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEnumCodec.h"

namespace vx {

template <class T> class TypeBuilder;
class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    static void Describe(RecordBuilder<ColorBlock>& r) {
        r.Field("normalColor", &ColorBlock::normalColor)
            .Field("highlightedColor", &ColorBlock::highlightedColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("selectedColor", &ColorBlock::selectedColor)
            .Field("disabledColor", &ColorBlock::disabledColor)
            .Field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

class Selectable : public Component {
    VX_COMPONENT(Selectable, Component)
public:
    enum class Transition { NONE, COLOR_TINT };
    enum class State { NORMAL, HIGHLIGHTED, PRESSED, SELECTED, DISABLED };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Interactable, active and enabled, and every canvas group above allows it.
    bool IsInteractable() const;
    Transition GetTransition() const { return transition_; }
    /// NONE leaves the target graphic's tint white.
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    /// The graphic the transition tints: the one set in the scene, else the object's own.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Ref<SceneObject> object);

    /// Makes this the selected control.
    void Select();
    bool IsSelected() const;
    State CurrentState() const;

    void OnPointerEnter(PointerEvent e);
    void OnPointerExit(PointerEvent e);
    void OnPointerDown(PointerEvent e);
    void OnPointerUp(PointerEvent e);

    void OnEnable() override { ApplyTransition(); }
    void OnDisable() override;
    /// Follows changes that do not notify (canvas groups).
    void Update() override { ApplyTransition(); }

    static void Describe(TypeBuilder<Selectable>& t);

protected:
    /// Shows the current state on the target graphic.
    void ApplyTransition();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::COLOR_TINT;
    ColorBlock colors_;
    Ref<SceneObject> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selectedHere_ = false; // selected without an event system
};

template <> struct UiEnumNames<Selectable::Transition> {
    static constexpr const char* NAMES[] = {"None", "ColorTint"};
};

} // namespace vx
