/*
 * Pins a button to a corner of its parent and insets its icon, working out the signs of the
 * offsets from which corner it is. Awake must have stored the rect before Resize can move the
 * button; the icon and end caps are handled even without it.
 */
#include "game/ui/toolbar/ToolbarEndButton.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/toolbar/ToolbarButton.h"

namespace vx {

VX_REGISTER_COMPONENT(ToolbarEndButton)

void ToolbarEndButton::Describe(TypeBuilder<ToolbarEndButton>& t) {
    t.Field("icon", &ToolbarEndButton::icon)
        .Field("horizontalEnds", &ToolbarEndButton::horizontalEnds)
        .Field("verticalEnds", &ToolbarEndButton::verticalEnds);
}

void ToolbarEndButton::Awake() {
    rect = GetComponent<RectTransform>();
}

void ToolbarEndButton::Resize(int xAnchor, int yAnchor, bool horizontal, float edgeOffset,
                              float iconShortOffset, float iconLongOffset) {
    const float e = edgeOffset, s = iconShortOffset, l = iconLongOffset;
    if (RectTransform* r = rect.Get()) {
        const Vec2 corner{static_cast<float>(xAnchor), static_cast<float>(yAnchor)};
        r->SetAnchors(corner, corner);
        const bool right = xAnchor >= 1, top = yAnchor >= 1;
        // Offsets point inward: with an edge offset of 10, corner (1, 1) gives (-10, -10) and
        // corner (0, 1) gives (10, -10).
        r->SetAnchoredPosition({right ? -e : e, top ? -e : e});
    }
    if (RectTransform* i = icon.Get()) {
        // Long insets on the two sides that face the screen's corner.
        const bool right = xAnchor >= 1, top = yAnchor >= 1;
        // The maximum offsets are negative to inset. With s = 4 and l = 10, the top right corner
        // gives min (4, 4) and max (-10, -10).
        i->SetOffsetMin({right ? s : l, top ? s : l});
        i->SetOffsetMax({right ? -l : -s, top ? -l : -s});
    }
    ShowAll(horizontalEnds, horizontal);
    ShowAll(verticalEnds, !horizontal);
}

} // namespace vx
