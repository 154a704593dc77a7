/*
 * Holds an on/off state, shows it by activating or deactivating a graphic's object, and reports
 * changes to listeners and to an optional group. It is registered with the group while enabled,
 * and changes go through Set, which may refuse to switch off.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ToggleGroup.h"

namespace vx {

VX_REGISTER_COMPONENT(Toggle)

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_).Field("group", &Toggle::group_).Field("graphic", &Toggle::graphic_);
    t.Method("OnPointerClick", &Toggle::OnPointerClick);
}

void Toggle::Awake() {
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->Register(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) group_->Unregister(*this);
    group_ = group;
    // A disabled toggle is not registered here; OnEnable does that later.
    if (group_ && IsActiveAndEnabled()) {
        group_->Register(*this);
        if (isOn_) group_->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetGraphic(Ref<SceneObject> graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
    if (!on && isOn_ && group_ && IsActiveAndEnabled() && !group_->AllowSwitchOff()) {
        // The last toggle on stays on.
        bool othersOn = false;
        // Looks for another toggle that is on; if this is the only one, the call ends with no
        // change and no event.
        for (Toggle* t : group_->ActiveToggles())
            othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // The state and graphic are already updated when the group hears of it, and the group is told
    // before this toggle's own listeners.
    if (isOn_ && group_ && IsActiveAndEnabled()) group_->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    // Skips the toggle's own object, since deactivating it would switch off the toggle itself.
    if (graphic_ && graphic_.Get() != &Object()) graphic_->SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEvent) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

} // namespace vx
