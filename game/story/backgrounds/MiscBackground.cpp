/*
 * Sets the main camera's orthographic size from its aspect ratio and sizes the border to the
 * resulting view. Awake looks the camera up once; Update compares its aspect with the one
 * ResetAspect last stored and fits again on a difference.
 */
#include "game/story/backgrounds/MiscBackground.h"

#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace vx {

VX_REGISTER_COMPONENT(MiscBackground)

void MiscBackground::Describe(TypeBuilder<MiscBackground>& t) {
    t.Field("border", &MiscBackground::border)
        .Field("defaultWidth", &MiscBackground::defaultWidth)
        .Field("widthWhenHor", &MiscBackground::widthWhenHor)
        .Field("widthWhenVer", &MiscBackground::widthWhenVer);
    t.Method("ResetAspect", &MiscBackground::ResetAspect);
}

float MiscBackground::OrthographicSize(float a, float defaultWidth, float widthWhenHor, float widthWhenVer) {
    // The size is half the view's height, so a half-width of 16 at aspect 2 gives 8.
    if (a >= WIDE_ASPECT && widthWhenHor > 0) return widthWhenHor / a;
    if (a < TALL_ASPECT && widthWhenVer > 0) return widthWhenVer / a;
    if (defaultWidth > 0) return defaultWidth / a;
    // Aspect 1 gives 7; aspect 3 gives 3.5, a half-width of 10.5.
    return 7 / (0.5f * a + 0.5f);
}

void MiscBackground::Awake() {
    mainCamera = Camera::Main(Object().GetWorld());
    ResetAspect();
}

void MiscBackground::Update() {
    if (const Camera* camera = mainCamera.Get(); camera && camera->Aspect() != cameraAspect) ResetAspect();
}

void MiscBackground::ResetAspect() {
    Camera* camera = mainCamera.Get();
    if (!camera) return;
    const float a = camera->Aspect();
    cameraAspect = a;
    camera->orthographicSize = OrthographicSize(a, defaultWidth, widthWhenHor, widthWhenVer);
    // Both halves are doubled: size 5 at aspect 2 makes the border 20 by 10.
    if (SpriteRenderer* frame = border.Get())
        frame->size = {2 * camera->orthographicSize * a, 2 * camera->orthographicSize};
}

} // namespace vx
