#pragma once
// Fits a menu scene's world-space backdrop to the screen's shape: it sets the
// main camera's zoom from the aspect ratio, so that a chosen half-width of the
// world is in view, and stretches a border sprite over the whole view. It fits
// again on the frame after the aspect ratio changes (a rotation, a new window size).
//
// Half-width by aspect a (width / height): widthWhenHor at a ≥ 1.5,
// widthWhenVer below 0.67, else defaultWidth; a width of 0 or less is not set
// and falls through to the next. With none set, 7 units at a zoom of
// 7 / (0.5 a + 0.5), which keeps square screens at 7 and widens gently.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Camera;
class SpriteRenderer;

class MiscBackground : public Component {
    VX_COMPONENT(MiscBackground, Component)
public:
    Ref<SpriteRenderer> border; // sliced or tiled: drawn at the size of the view
    float defaultWidth = 0;
    float widthWhenHor = 0;
    float widthWhenVer = 0;
    Ref<Camera> mainCamera;
    float cameraAspect = 0;

    static constexpr float WIDE_ASPECT = 1.5f, TALL_ASPECT = 0.67f;

    /// On creation: finds the main camera and fits.
    void Awake() override;
    /// Fits again when the camera's aspect ratio is not the one last fitted.
    void Update() override;
    void ResetAspect();

    /// The orthographic size for aspect `a` with these widths.
    static float OrthographicSize(float a, float defaultWidth, float widthWhenHor, float widthWhenVer);

    static void Describe(TypeBuilder<MiscBackground>& t);
};

} // namespace vx
