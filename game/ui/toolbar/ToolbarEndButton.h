#pragma once
// The base of the two buttons at the toolbar's ends (help and menu): a button
// held in one corner of the toolbar, its icon inset further on the sides that
// face the screen's corner than on the inner ones. The toolbar layout places
// it; its creation hook is virtual and the help button runs this one first.

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class RectTransform;

class ToolbarEndButton : public Component {
    VX_COMPONENT(ToolbarEndButton, Component)
public:
    Ref<RectTransform> icon;                      // the icon inside the button
    std::vector<Ref<SceneObject>> horizontalEnds; // end caps shown on a horizontal toolbar
    std::vector<Ref<SceneObject>> verticalEnds;   // end caps shown on a vertical toolbar
    Ref<RectTransform> rect;                      // its image's rect transform, found on creation

    /// On creation: finds the button's rect transform.
    void Awake() override;

    /// Anchors the button at the corner (xAnchor, yAnchor) of the toolbar, `edgeOffset`
    /// in from it on both axes; insets the icon by `iconLongOffset` on the sides facing
    /// the corner and by `iconShortOffset` on the other two; shows the end caps of the
    /// toolbar's direction.
    void Resize(int xAnchor, int yAnchor, bool horizontal, float edgeOffset, float iconShortOffset,
                float iconLongOffset);

    static void Describe(TypeBuilder<ToolbarEndButton>& t);
};

} // namespace vx
