#pragma once
// The sizes that an object's layout sources agree on (see LayoutSource.h).

namespace vx {

class RectTransform;

namespace LayoutUtility {

float MinSize(const RectTransform& rect, int axis);
/// Never below the minimum size.
float PreferredSize(const RectTransform& rect, int axis);
float FlexibleSize(const RectTransform& rect, int axis);
/// Whether a layout group places this child (active, and not asking to be ignored).
bool TakesPart(const RectTransform& rect);

} // namespace LayoutUtility
} // namespace vx
