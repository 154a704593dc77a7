#pragma once
// A value between a minimum and a maximum, set by dragging: a press on the
// handle keeps the handle under the finger as it moves; a press elsewhere on
// the track jumps the value to the press and drags from there. With whole
// numbers on, the value is rounded. The fill rectangle's anchors grow from the
// start to the value, the handle's anchors sit at the value.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class RectTransform;

class Slider : public Selectable {
    VX_COMPONENT(Slider, Selectable)
public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

    UiEvent<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float Value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    void SetFillRect(Ref<RectTransform> fill);
    void SetHandleRect(Ref<RectTransform> handle);

    void OnPointerDown(PointerEvent e);
    void OnDrag(PointerEvent e);

    void Awake() override { UpdateVisuals(); }

    static void Describe(TypeBuilder<Slider>& t);

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    /// Sets the value from a screen point, less the offset of a press on the handle.
    void UpdateDrag(Vec2 screen);
    int Axis() const {
        return direction_ == Direction::LEFT_TO_RIGHT || direction_ == Direction::RIGHT_TO_LEFT ? 0 : 1;
    }
    bool Reversed() const {
        return direction_ == Direction::RIGHT_TO_LEFT || direction_ == Direction::TOP_TO_BOTTOM;
    }

    float minValue_ = 0, maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LEFT_TO_RIGHT;
    Ref<RectTransform> fillRect_, handleRect_;
    Vec2 offset_;
};

template <> struct UiEnumNames<Slider::Direction> {
    static constexpr const char* NAMES[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

} // namespace vx
