#pragma once
// The toolbar's zoom button: cycles the camera through one to three zoom
// levels, closest first — a close-up, the size at which the view spans one
// side of the play area, and the whole level. The whole-level view is centred
// on the play area with scrolling off; zooming back in from it returns to where
// the camera was before the last zoom-out. The levels are rebuilt whenever the
// camera's aspect ratio changes; levels closer than 1.5 units to the next one
// are dropped.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/interfaces/ZoomSteps.h"
#include "game/ui/toolbar/ToolbarButton.h"

namespace vx {

class Button;
class Camera;
class Image;
class ScrollPanel;
class Sprite;

class ZoomButton : public ToolbarButton, public ZoomSteps {
    VX_COMPONENT(ZoomButton, ToolbarButton)
public:
    // Scene values.
    std::shared_ptr<const Sprite> zoomInSprite, zoomOutSprite; // icon when the next click zooms in, resp. out
    Ref<Image> icon;
    float defaultZoomSize = 5; // base of the close-up

    // Found on creation.
    Ref<ScrollPanel> scrollPanel; // the level's camera panel, from Level.scrollPanel
    Ref<Button> button;
    Ref<Camera> mainCamera;

    // Runtime.
    Vec3 centrePosition;          // centres the whole level, z −10
    std::vector<float> zoomSizes; // orthographic sizes, closest first
    int zoomScale = 1;            // index into zoomSizes
    Vec2 zoomPosition;            // where zooming in from the whole level returns to

    /// On creation: the base; finds the main camera (its background turns black),
    /// the scroll panel and its own button.
    void Awake() override;
    /// Before the first frame: builds the zoom levels and attaches Clicked; the
    /// return position starts at the generator (else the level's centre).
    void Start() override;

    /// Rebuilds the zoom levels for the level's view bounds and the camera's
    /// aspect ratio; the farthest stays selected if it was.
    void CalculateSizes() override;
    /// The closest zoom level at which `area` fits in the view less the covered
    /// edges, with the area's centre put (through the scroll panel's clamp) in
    /// the middle of what they leave free; the whole level if no closer one fits.
    void FrameArea(Rect area, ScreenInsets covered) override;
    /// The next zoom level, wrapping to the closest after the whole level.
    void Clicked();
    /// Straight to the closest level: the click's own zoom-in from the whole
    /// level, else from a middle level keeping the view's centre (the keyboard's +).
    void ZoomIn();
    /// One level farther, as a click does; nothing at the whole level (the keyboard's −).
    void ZoomOut();
    bool AtLast() const { return zoomScale == static_cast<int>(zoomSizes.size()) - 1; }

    static void Describe(TypeBuilder<ZoomButton>& t);

private:
    /// Icon and scrolling for the current level, then the camera's size.
    void ShowZoom();
    void SetCameraPosition(Vec3 position);
};

} // namespace vx
