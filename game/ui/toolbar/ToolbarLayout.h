#pragma once
// The in-level toolbar: a column along the right edge of the screen in
// landscape (the left edge for left-handed players) and a row along the top
// edge in portrait (in reverse order for left-handed players), holding the
// three toolbar buttons, with the two end buttons in its corners. It sits on
// the toolbar's image next to a horizontal or vertical layout group, which it
// replaces by the other kind when the screen turns.
//
// Button lengths follow the screen's shape: 10 shorter on screens longer than
// 2 : 1, 15 longer on screens squarer than 3 : 2.

#include <memory>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/ToolbarResize.h"

namespace vx {

class Image;
class LayoutGroup;
class RectTransform;
class SaveData;
class Sprite;
class ToolbarButton;
class ToolbarEndButton;

class ToolbarLayout : public Component, public ToolbarResize {
    VX_COMPONENT(ToolbarLayout, Component)
public:
    static constexpr const char* LEFT_HAND_OPTION = "LeftHandToolbar";

    // Scene values.
    std::shared_ptr<const Sprite> horizontalToolbarSprite; // portrait: the toolbar lies along the top
    std::shared_ptr<const Sprite> verticalToolbarSprite;   // landscape: the toolbar stands at a side
    Ref<ToolbarEndButton> topButton, bottomButton;
    std::vector<Ref<RectTransform>> controlsStrips; // shortened on the toolbar's side in landscape
    float screenEdgeOffset = 0;                     // from the screen edge to the toolbar's centre line
    float toolbarWidth = 0;                         // thickness
    int toolbarEndPadding = 0;                      // layout padding at both ends
    int toolbarEdgeHorPadding = 0;                  // screen-edge side in landscape, applied negatively
    int toolbarEdgeVertPadding = 0;                 // screen-edge side in portrait, applied negatively
    float toolbarButtonLength = 0;                  // along the toolbar, before the screen-shape change
    float toolbarButtonWidth = 0;                   // across the toolbar
    float endButtonOffset = 0;                      // end buttons' centres from their corner
    float endButtonIconShortOffset = 0, endButtonIconLongOffset = 0;
    float controlsStripOffset = 0;
    bool leftHanded = false; // the stored option "LeftHandToolbar"

    // Found on creation.
    Ref<SaveData> saveData; // on the object tagged "GameData"
    Ref<RectTransform> rect;
    Ref<LayoutGroup> layoutGroup;
    Ref<Image> image;
    std::vector<Ref<ToolbarButton>> buttons; // the three toolbar buttons below, in hierarchy order

    /// On creation: finds the save data, its own parts and the toolbar buttons,
    /// and reads the left-handed option.
    void Awake() override;
    /// Before the first frame: lays the toolbar out and follows confirmed options.
    void Start() override;

    /// Lays the toolbar out for the current screen.
    void Resize() override;
    /// Re-lays the toolbar when the left-handed option has changed.
    void CheckLeftHanded();

    /// The button length for a screen of that size and orientation.
    float ButtonLength(int screenWidth, int screenHeight) const;

    static void Describe(TypeBuilder<ToolbarLayout>& t);

private:
    void Landscape(int width, int height);
    void Portrait(int width, int height);
    template <class Group, class Other> LayoutGroup* UseGroup();
    void SetStripEnds(float left, float right);
    bool ReadLeftHanded() const;
};

} // namespace vx
