#pragma once
// The background of a dialogue panel that, while the player's option
// "BgAdvance" is on, turns a tap anywhere on it into a press of the panel's
// first available button: a pointer going down shows that button selected, the
// click presses it. "Available" means active in the hierarchy and interactable
// (a dialogue box's button lock counts), taken in the order of `advanceButtons`.
// With the option off the panel ignores taps.

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace vx {

class Button;
class SaveData;

class AdvancePanel : public Component {
    VX_COMPONENT(AdvancePanel, Component)
public:
    std::vector<Ref<Button>> advanceButtons; // set in the template or by the panel's owner
    bool bgAdvance = false;
    Ref<SaveData> saveData; // on the object tagged "GameData"

    static constexpr const char* OPTION = "BgAdvance";

    /// Finds the save data, follows the options panel and reads the option.
    void Awake() override;

    /// Reads "BgAdvance" from the save (off where there is none).
    void CheckOptions();
    /// The first button of `advanceButtons` that is active and interactable; nullptr when none.
    Button* FirstAvailable() const;

    void OnPointerDown(PointerEvent e);
    void OnPointerClick(PointerEvent e);

    static void Describe(TypeBuilder<AdvancePanel>& t);
};

} // namespace vx
