/*
 * Drives buttons, toggles and sliders through simulated touches and direct calls, then checks
 * their values, tints and listener calls. ControlsTest supplies a canvas and a factory for
 * controls; the toggle and slider fixtures derive from it and add their own objects and a listener
 * that records changes. Touches use the same coordinates as the control positions, so expected
 * values follow from simple geometry. Some effects, such as a canvas group's tint or a toggle
 * group's first choice, need a frame to run before they can be checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

class ControlsTest : public UiFixture {
protected:
    ControlsTest() { canvas = &MakeCanvas()->Object(); }
    // Both anchors are {0, 0} and the pivot is the middle, so the position is the control's centre
    // measured from the canvas corner. The Image gives the touch something to hit and the tint
    // something to colour.
    template <class Control> Control* Make(const std::string& name, Vec2 at, Vec2 size = {100, 100}) {
        RectTransform* r = MakeRect(*canvas, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, at, size);
        r->Object().AddComponent<Image>();
        return r->Object().template AddComponent<Control>();
    }
    SceneObject* canvas;
};

TEST_F(ControlsTest, ButtonTint_followsNormalHighlightedPressedAndDisabled) {
    auto* button = Make<Button>("Button", {500, 500});
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // Same as normalColor, so the check after dragging off accepts the normal and the selected
    // tint alike.
    colors.selectedColor = {1, 1, 1, 1};
    colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
    button->SetColors(colors);
    const Image* image = button->GetComponent<Image>();
    EXPECT_EQ(image->Tint(), colors.normalColor);
    Touch({500, 500}, TouchPhase::BEGAN);
    EXPECT_EQ(image->Tint(), colors.pressedColor);
    Touch({700, 700}, TouchPhase::MOVED); // held, but off the button
    EXPECT_EQ(image->Tint(), colors.selectedColor);
    Touch({700, 700}, TouchPhase::ENDED);
    button->SetInteractable(false);
    EXPECT_EQ(image->Tint(), colors.disabledColor);
    button->SetInteractable(true);
    auto* group = button->Object().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Driver().Frame(); // groups do not notify; the button follows within the frame
    EXPECT_EQ(image->Tint(), colors.disabledColor);
    // Without a transition the tint goes back to white, although the group still disables the
    // button.
    button->SetTransition(Selectable::Transition::NONE);
    EXPECT_EQ(image->Tint(), (Color{1, 1, 1, 1}));
}

TEST_F(ControlsTest, ButtonListeners_addRemoveAllOwnedAndPress) {
    auto* button = Make<Button>("Button", {500, 500});
    std::vector<int> calls;
    button->onClick.AddListener([&] { calls.push_back(1); });
    SceneObject* owner = GetWorld().CreateObject("Owner");
    button->onClick.AddListener(*owner, [&] { calls.push_back(2); });
    // A listener that replaces the listeners: the current click still runs the old list.
    button->onClick.AddListener([&] {
        calls.push_back(3);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { calls.push_back(4); });
    });
    // Listeners run in the order they were added; 4, added during the call, waits for the next
    // press.
    button->Press();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    button->Press();
    // Only 4 is new: RemoveAllListeners also dropped the listener that has an owner.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
    // Owned listeners are skipped once their owner is gone.
    calls.clear();
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*owner, [&] { calls.push_back(5); });
    GetWorld().RemoveNow(owner);
    button->Press();
    EXPECT_TRUE(calls.empty());
    // Not interactable: neither a press nor a tap clicks.
    button->onClick.AddListener([&] { calls.push_back(6); });
    button->SetInteractable(false);
    button->Press();
    Tap({500, 500});
    EXPECT_TRUE(calls.empty());
}

TEST_F(ControlsTest, Select_makesOneControlSelectedAtATime) {
    auto* a = Make<Button>("A", {200, 200});
    auto* b = Make<Button>("B", {600, 200});
    a->Select();
    EXPECT_TRUE(a->IsSelected());
    b->Select();
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(b->CurrentState(), Selectable::State::SELECTED);
    EXPECT_EQ(a->CurrentState(), Selectable::State::NORMAL);
}

class ToggleGroupTest : public ControlsTest {
protected:
    ToggleGroupTest() {
        group = canvas->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // The centres are at x 200, 400 and 600 and each toggle is 100 wide, so they do not
            // overlap and a tap reaches just one.
            toggles[i] = Make<Toggle>("T" + std::to_string(i), {200.0f + 200 * i, 200});
            toggles[i]->SetGroup(group);
            toggles[i]->onValueChanged.AddListener([this, i](bool on) { changes.push_back({i, on}); });
        }
        Driver().Frame(); // the group starts: one toggle must be on
    }
    std::vector<bool> States() const { return {toggles[0]->IsOn(), toggles[1]->IsOn(), toggles[2]->IsOn()}; }
    ToggleGroup* group;
    Toggle* toggles[3];
    std::vector<std::pair<int, bool>> changes;
};

TEST_F(ToggleGroupTest, Exclusive_oneOnAtATimeAndTheLastOneStaysOn) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    // Drops whatever the start-up frame recorded.
    changes.clear();
    Tap({400, 200});
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    Tap({400, 200}); // clicking the one that is on leaves it on
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleGroupTest, AllowSwitchOff_letsTheLastOneGoOff) {
    group->SetAllowSwitchOff(true);
    Tap({200, 200});
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
    Tap({600, 200});
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleGroupTest, SetIsOnWithoutNotify_changesTheValueSilently) {
    changes.clear();
    // The group turns toggle 0 off as a result, and that change is silent too.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
    toggles[1]->SetIsOn(true); // no change, no call
    EXPECT_TRUE(changes.empty());
}

// A track 200 wide centred at (500, 500): its left end is x 400. Values 0..100,
// so each screen pixel is half a unit. The handle is 20 wide.
class SliderTest : public ControlsTest {
protected:
    SliderTest() {
        slider = Make<Slider>("Slider", {500, 500}, {200, 20});
        // Stretched over the whole slider: anchors from corner to corner and no extra size.
        RectTransform* area =
            MakeRect(slider->Object(), "HandleArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
        handle = MakeRect(area->Object(), "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
        handle->Object().AddComponent<Image>();
        RectTransform* fill = MakeRect(slider->Object(), "Fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0});
        slider->SetMaxValue(100);
        slider->SetHandleRect(handle);
        slider->SetFillRect(fill);
        // Attached last, so the set-up calls above are not recorded.
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider;
    RectTransform* handle;
    std::vector<float> values;
};

TEST_F(SliderTest, PressOnTheTrack_jumpsThereAndDragFollows) {
    Touch({450, 500}, TouchPhase::BEGAN);
    // (450 - 400) / 200 is a quarter of the track, so 25 of 100; at 550 it is three quarters.
    EXPECT_FLOAT_EQ(slider->Value(), 25);
    Touch({550, 505}, TouchPhase::MOVED);
    EXPECT_FLOAT_EQ(slider->Value(), 75);
    Touch({900, 500}, TouchPhase::MOVED); // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 100);
    Touch({900, 500}, TouchPhase::ENDED);
    // The release adds no call, as the value did not change.
    EXPECT_EQ(values, (std::vector<float>{25, 75, 100}));
    // Dragging moves the handle and fill, while the slider's own rectangle must keep its width.
    EXPECT_FLOAT_EQ(slider->GetComponent<RectTransform>()->Rect().width, 200);
}

TEST_F(SliderTest, PressOnTheHandle_keepsTheGrabPoint) {
    slider->SetValue(50); // handle centred at x 500
    values.clear();
    Touch({505, 500}, TouchPhase::BEGAN); // 5 right of the handle's centre
    // The handle spans 490 to 510, so 505 grabs it and the value stays put instead of jumping to
    // 52.5.
    EXPECT_FLOAT_EQ(slider->Value(), 50);
    Touch({525, 500}, TouchPhase::MOVED); // 20 pixels further: 10 units
    // The grab offset of 5 is kept: the centre goes to 520, and (520 - 400) / 200 gives 60.
    // Without the offset the value would be 62.5.
    EXPECT_NEAR(slider->Value(), 60, 1e-3);
    Touch({525, 500}, TouchPhase::ENDED);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 60, 1e-3);
}

TEST_F(SliderTest, WholeNumbersAndRange_roundAndClampTheValue) {
    slider->SetWholeNumbers(true);
    slider->SetValue(42.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 43);
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    // Raising the minimum above the current 0 pulls the value up with it.
    slider->SetMinValue(10);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetMaxValue(10); // an empty range
    // With minimum and maximum equal, the position would be 0 / 0, so 0 is the agreed answer, and
    // a press has no value to pick but 10.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
    Touch({450, 500}, TouchPhase::BEGAN);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
}

} // namespace
} // namespace vx::test
