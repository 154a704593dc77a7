#pragma once
// An on/off control. A click flips it; in a toggle group, switching one on
// switches the others off, and the last one on cannot be switched off unless
// the group allows all off. The graphic (a check mark) is shown while on.
// Value-changed listeners hear every change of the value, not calls that leave
// it as it was.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class ToggleGroup;

class Toggle : public Selectable {
    VX_COMPONENT(Toggle, Selectable)
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    /// The object shown while on (nullptr: none).
    void SetGraphic(Ref<SceneObject> graphic);

    void OnPointerClick(PointerEvent e);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Toggle>& t);

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<SceneObject> graphic_;
};

} // namespace vx
