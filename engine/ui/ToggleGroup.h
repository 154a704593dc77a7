#pragma once
// Keeps at most one of its toggles on. Toggles join by naming the group; with
// allowSwitchOff false, one of them is always on (the first, if the scene set
// none) and clicking the one that is on leaves it on.

#include <vector>

#include "engine/core/Component.h"

namespace vx {

template <class T> class TypeBuilder;
class Toggle;

class ToggleGroup : public Component {
    VX_COMPONENT(ToggleGroup, Component)
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Called by the toggles.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// `toggle` has been switched on: switch off the others.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    void Start() override { EnsureValidState(); }

    static void Describe(TypeBuilder<ToggleGroup>& t);

private:
    void EnsureValidState();

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace vx
