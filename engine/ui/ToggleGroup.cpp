/*
 * Holds the toggles that exclude one another and corrects their values through their own setters.
 * Toggles enter and leave the list through Register and Unregister; when one goes on,
 * NotifyToggleOn switches off the rest, and EnsureValidState settles at start what the scene set.
 * Queries skip references that have gone empty.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/ui/Toggle.h"

namespace vx {

VX_REGISTER_COMPONENT(ToggleGroup)

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff_;
    // Raised for the loop and put back afterwards, because a toggle may refuse to be the last one
    // switched off.
    allowSwitchOff_ = true;
    for (Toggle* t : ActiveToggles())
        notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff_ = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy: listeners may change the group.
    std::vector<Ref<Toggle>> others = toggles_;
    for (const auto& t : others) {
        if (!t || t.Get() == &toggle || !t->IsOn()) continue;
        const bool allowed = allowSwitchOff_;
        allowSwitchOff_ = true; // switching another one on is always allowed to switch this one off
        notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
        allowSwitchOff_ = allowed;
    }
}

void ToggleGroup::EnsureValidState() {
    // Cleared first, so that front() below is a live toggle.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
    // With several on, the first registered wins: if the second and third of three are on, the
    // third is switched off.
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(*on.front(), true);
}

} // namespace vx
