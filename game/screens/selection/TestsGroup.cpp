/*
 * Fills one difficulty group when it wakes, either with its locked display or with test buttons.
 * ShowLock decides first from the unlock rule for this difficulty in the active scene; only if it
 * reports the group open does MakeButtons ask the catalogue for the tests of the canvas's mode and
 * zone. Each button is handed its test straight after it is made, because it reads the test when
 * it starts.
 */
#include "game/screens/selection/TestsGroup.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/TestData.h"
#include "game/progress/UnlockData.h"
#include "game/screens/selection/SelectTestCanvas.h"
#include "game/screens/selection/TestButton.h"

namespace vx {

VX_REGISTER_COMPONENT(TestsGroup)

void TestsGroup::Describe(TypeBuilder<TestsGroup>& t) {
    t.Field("testButtonObject", &TestsGroup::testButtonObject)
        .Field("testButtons", &TestsGroup::testButtons)
        .Field("lockedDisplay", &TestsGroup::lockedDisplay)
        .Field("lockedText", &TestsGroup::lockedText)
        .Field("lockedCaption", &TestsGroup::lockedCaption)
        .Field("difficulty", &TestsGroup::difficulty)
        .Field("overrideNumber", &TestsGroup::overrideNumber)
        .Field("overrideIndex", &TestsGroup::overrideIndex);
}

// A flag rule is tested first and wins over the other two, so its requirement number never reaches
// the screen. Otherwise 90 gives "90%" for trust and "90" for security.
std::string TestsGroup::LockedLabel(int requirement, bool trustUnlock, const std::string& flagRequirement) {
    if (!flagRequirement.empty()) return "";
    return std::to_string(requirement) + (trustUnlock ? "%" : "");
}

std::string TestsGroup::LockedCaption(bool trustUnlock, const std::string& character,
                                      const std::string& flagRequirement) {
    if (!flagRequirement.empty()) return "";
    return trustUnlock ? character + "'S TRUST" : "SECURITY LEVEL";
}

void TestsGroup::Awake() {
    if (overrideIndex >= 0) Object().SetSiblingIndex(overrideIndex);
    // The lock is looked up even when difficulty is empty, and a locked group returns before a
    // single button is made.
    if (ShowLock()) return;
    if (difficulty.empty()) return;
    if (const auto* canvas = Object().GetComponentInParent<SelectTestCanvas>(true)) MakeButtons(*canvas);
}

// Returns true if the group is locked. A missing rule or missing unlock data leaves the group
// open, whereas a TestButton without unlock data counts as locked.
bool TestsGroup::ShowLock() {
    const auto* unlocks = FindLasting<UnlockData>(Object().GetWorld(), Lasting::GAME_DATA);
    const Unlockable* rule =
        unlocks ? unlocks->GetUnlockable(Unlockable::DIFFICULTY, difficulty, GetEngine().Scenes().ActiveSceneName())
                : nullptr;
    const bool locked = rule && !unlocks->CheckUnlocked(rule);
    // Set both ways, so an open group also hides a display that was left visible in the scene.
    if (SceneObject* display = lockedDisplay.Get()) display->SetActive(locked);
    if (!locked) return false;
    if (SceneObject* buttons = testButtons.Get()) buttons->SetActive(false);
    if (Text* label = lockedText.Get()) {
        // For a flag rule the label is hidden as well as emptied; the caption below is treated
        // alike.
        label->Object().SetActive(rule->flagRequirement.empty());
        label->SetText(LockedLabel(rule->requirement, rule->trustUnlock, rule->flagRequirement));
    }
    if (Text* caption = lockedCaption.Get()) {
        caption->Object().SetActive(rule->flagRequirement.empty());
        caption->SetText(LockedCaption(rule->trustUnlock, rule->character, rule->flagRequirement));
    }
    return true;
}

// The buttons keep pointers to the catalogue's tests, so the catalogue must outlive them. Without
// a testButtons object they are made directly under the group.
void TestsGroup::MakeButtons(const SelectTestCanvas& canvas) {
    const auto* catalogue = FindLasting<TestData>(Object().GetWorld(), Lasting::GAME_DATA);
    if (!catalogue || !testButtonObject) return;
    const std::vector<const Test*> tests = catalogue->GetTests(canvas.mode, canvas.zone, difficulty);
    SceneObject* parent = testButtons ? testButtons.Get() : &Object();
    for (const Test* test : tests) {
        if (test->IsVariant()) continue;
        SceneObject* made = testButtonObject->Instantiate(GetEngine(), parent);
        TestButton* button = made ? made->GetComponent<TestButton>() : nullptr;
        if (!button) continue;
        made->name = test->Name(); // a control found by the test it plays
        // Counts the list as the catalogue gave it, before variants are skipped: one base test
        // listed together with a variant makes 2, and the button keeps the test's own number.
        if (tests.size() == 1)
            button->SetTest(*test, overrideNumber);
        else
            button->SetTest(*test);
    }
}

} // namespace vx
