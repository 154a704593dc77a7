#pragma once
// The sizes that an object's layout sources agree on (see LayoutSource.h).

namespace vx {

class RectTransform;

namespace LayoutUtility {

float MinSize(const RectTransform& rect, int axis);
/// Never below the minimum size.
float PreferredSize(const RectTransform& rect, int axis);
float FlexibleSize(const RectTransform& rect, int axis);

struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
};
/// All three at once (the preferred size never below the minimum), in one look at the components.
Sizes SizesOf(const RectTransform& rect, int axis);
/// Whether a layout group places this child (active, and not asking to be ignored).
bool TakesPart(const RectTransform& rect);

} // namespace LayoutUtility
} // namespace vx
