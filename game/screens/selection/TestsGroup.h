#pragma once
// One difficulty group of a test-selection scene: a button per base test of
// the group, in catalogue order, or, while the group's unlock rule is not met,
// its locked display saying what opens it: a trust rule its percentage ("90%"),
// a security rule the level needed ("14"), a story flag nothing at all; a
// caption under it names the measure ("X'S TRUST", "SECURITY LEVEL").
//
// A group whose catalogue list holds a single test labels its button with
// `overrideNumber` instead of the test's own number (the training's "Turbo"
// group holds test 2 alone and is the second of its row). `overrideIndex` of 0
// or more moves the group to that place among its siblings. Each button is
// named after its test ("XTests_Primary_Easy_2").

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace vx {

class Text;
class SelectTestCanvas;

class TestsGroup : public Component {
    VX_COMPONENT(TestsGroup, Component)
public:
    TemplateRef testButtonObject;   // a TestButton, made once per base test
    Ref<SceneObject> testButtons;   // where the buttons are made
    Ref<SceneObject> lockedDisplay; // shown instead while the group is locked
    Ref<Text> lockedText;           // inside it: the requirement
    Ref<Text> lockedCaption;        // and what it is measured in (optional)
    std::string difficulty;
    int overrideNumber = 0;
    int overrideIndex = -1;

    /// On creation: places itself, then shows the lock or makes the buttons.
    void Awake() override;

    /// The locked display's text for a rule: "90%" (trust), "14" (security), "" (flag).
    static std::string LockedLabel(int requirement, bool trustUnlock, const std::string& flagRequirement);
    /// The caption under it: "X'S TRUST" (trust of X), "SECURITY LEVEL", "" (flag).
    static std::string LockedCaption(bool trustUnlock, const std::string& character, const std::string& flagRequirement);

    static void Describe(TypeBuilder<TestsGroup>& t);

private:
    bool ShowLock();
    void MakeButtons(const SelectTestCanvas& canvas);
};

} // namespace vx
