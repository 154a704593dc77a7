/*
 * Steps the camera through a short list of orthographic sizes and decides where it looks at each
 * one. CalculateSizes builds the list from the level's view bounds and the camera's aspect ratio;
 * Clicked, ZoomIn, ZoomOut and FrameArea then move zoomScale, the index into it. A change goes
 * through ShowZoom first, which applies the size, and then the camera is placed: on the level's
 * centre at the farthest size, through the scroll panel at closer ones. While the list is empty,
 * those four do nothing.
 */
#include "game/ui/toolbar/ZoomButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/Tilemap.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/services/SoundManager.h"
#include "game/ui/scroll/ScrollPanel.h"

namespace vx {

VX_REGISTER_COMPONENT(ZoomButton)

void ZoomButton::Describe(TypeBuilder<ZoomButton>& t) {
    t.Field("zoomInSprite", &ZoomButton::zoomInSprite)
        .Field("zoomOutSprite", &ZoomButton::zoomOutSprite)
        .Field("icon", &ZoomButton::icon)
        .Field("defaultZoomSize", &ZoomButton::defaultZoomSize);
    t.Method("CalculateSizes", &ZoomButton::CalculateSizes).Method("Clicked", &ZoomButton::Clicked);
}

void ZoomButton::Awake() {
    ToolbarButton::Awake();
    mainCamera = Camera::Main(Object().GetWorld());
    if (Camera* camera = mainCamera.Get()) camera->backgroundColor = {0, 0, 0, 1};
    const Level* l = level.Get();
    SceneObject* panel = l ? l->scrollPanel.Get() : nullptr;
    scrollPanel = panel ? panel->GetComponent<ScrollPanel>() : nullptr;
    button = GetComponent<Button>();
    // With no sizes yet, index 1 is only a wish that the first CalculateSizes adjusts: sizes 3, 8
    // and 12 open at 8, while 4, 5 and 9 lose the 4 and open at 5.
    zoomSizes.clear();
    zoomScale = 1;
}

void ZoomButton::Start() {
    CalculateSizes();
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
    if (Generator* g = LevelGenerator())
        zoomPosition = g->Object().transform.Position().XY();
    else
        zoomPosition = centrePosition.XY();
}

void ZoomButton::CalculateSizes() {
    const Level* l = level.Get();
    Camera* camera = mainCamera.Get();
    // Leaves any earlier list as it was; on the first call it stays empty.
    if (!l || !l->tiles || !camera) return;
    const CellBounds bounds = l->ViewBounds();
    const auto x = static_cast<float>(bounds.X()), xMax = static_cast<float>(bounds.XMax());
    const auto y = static_cast<float>(bounds.Y()), yMax = static_cast<float>(bounds.YMax());
    const float a = camera->Aspect();

    // The middle of the bounds, less half a unit on both axes: x from 0 to 22 gives 10.5.
    centrePosition = {(xMax - x) * 0.5f + x - 0.5f, (yMax - y) * 0.5f + y - 0.5f, -10};
    // Must be read before the list is cleared, since AtLast compares the index with the list's
    // current length.
    const bool wasFarthest = !zoomSizes.empty() && AtLast();

    zoomSizes.clear();
    // The wider the screen, the smaller the close-up: a defaultZoomSize of 5 gives 5 at aspect 1
    // and 3 at aspect 2.
    zoomSizes.push_back(defaultZoomSize / ((2 * a) / 3 + 0.33333334f));
    // The sizes at which the view spans the play area's width, resp. its height.
    const float w = ((xMax - x - 2) * 0.5f - 0.5f) / a;
    // Bounds of 22 by 14 at aspect 2 give w = 4.75 and h = 5.5. With a close-up of 3 the list is
    // 3, 4.75, 5.5; the upper two are only 0.75 apart, so 4.75 goes and 3 and 5.5 remain.
    const float h = (yMax - y - 2) * 0.5f - 0.5f;
    zoomSizes.push_back(std::min(w, h));
    zoomSizes.push_back(std::max(w, h));
    // Closest first: on a level flatter than the close-up's view the fit sizes
    // come out below it, and the checks below compare neighbours in that order.
    std::sort(zoomSizes.begin(), zoomSizes.end());
    if (zoomSizes[2] - zoomSizes[1] < 1.5f) {
        zoomSizes.erase(zoomSizes.begin() + 1);
        if (zoomScale > 1) zoomScale = 1;
    }
    // At least two sizes are left here, so index 1 exists. Dropping the first one shifts the rest
    // down, and the index moves with them to keep the same size selected.
    if (zoomSizes[1] - zoomSizes[0] < 1.5f) {
        zoomSizes.erase(zoomSizes.begin());
        if (zoomScale > 0) --zoomScale;
    }
    // The farthest stays selected, however many levels the new shape keeps.
    const int last = static_cast<int>(zoomSizes.size()) - 1;
    zoomScale = wasFarthest ? last : std::clamp(zoomScale, 0, last);

    ShowZoom();
    if (AtLast()) {
        SetCameraPosition(centrePosition);
    } else if (ScrollPanel* scroll = scrollPanel.Get()) {
        // The camera's own position is handed back to the scroll panel because the size has just
        // changed under it.
        scroll->SetCameraPosition(camera->Object().transform.Position().XY());
    }
}

void ZoomButton::Clicked() {
    Camera* camera = mainCamera.Get();
    if (!camera || zoomSizes.empty()) return;
    SoundManager* sounds = Sounds();
    ++zoomScale;
    // Past the end the index wraps to the closest size. With a single size it lands on 0 again,
    // which is also the last, so the view stays centred.
    if (zoomScale > static_cast<int>(zoomSizes.size()) - 1) {
        zoomScale = 0;
        if (sounds) sounds->PlayMenuSound("testZoomIn", false);
    } else {
        // Taken before the camera moves below; after the move to the centre, the place to return
        // to would be lost.
        zoomPosition = camera->Object().transform.Position().XY();
        if (sounds) sounds->PlayMenuSound("testZoomOut", false);
    }
    ShowZoom();
    if (AtLast()) {
        SetCameraPosition(centrePosition);
    } else if (ScrollPanel* scroll = scrollPanel.Get()) {
        scroll->SetCameraPosition(zoomPosition);
    }
}

void ZoomButton::FrameArea(Rect area, ScreenInsets covered) {
    Camera* camera = mainCamera.Get();
    ScrollPanel* scroll = scrollPanel.Get();
    if (!camera || zoomSizes.empty()) return;
    const Input& input = GetEngine().GetInput();
    const auto width = static_cast<float>(input.ScreenWidth()), height = static_cast<float>(input.ScreenHeight());
    if (width <= 0 || height <= 0) return;
    const Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
    // Tries the sizes from closest to farthest on the real camera, because the fit test needs the
    // position the scroll panel actually allows. The farthest size ends the loop without a test.
    for (zoomScale = 0; zoomScale < static_cast<int>(zoomSizes.size()); ++zoomScale) {
        ShowZoom();
        if (AtLast() || !scroll) {
            SetCameraPosition(centrePosition);
            break;
        }
        // The area's centre goes to the middle of what the bars leave free.
        const float unit = 2 * camera->orthographicSize / height; // world units per pixel
        // With 0.01 units per pixel and 100 pixels covered on the right, the shift is -0.5, so the
        // camera goes 0.5 to the right of the area's centre and the area appears left of the
        // screen's middle.
        const Vec2 shift{(covered.left - covered.right) * unit / 2, (covered.bottom - covered.top) * unit / 2};
        scroll->SetCameraPosition(centre - shift);
        const Vec2 at = camera->Object().transform.Position().XY(), half = camera->HalfExtents();
        const bool fits = area.x >= at.x - half.x + covered.left * unit &&
                          area.XMax() <= at.x + half.x - covered.right * unit &&
                          area.y >= at.y - half.y + covered.bottom * unit &&
                          area.YMax() <= at.y + half.y - covered.top * unit;
        if (fits) break;
    }
    zoomScale = std::min(zoomScale, static_cast<int>(zoomSizes.size()) - 1);
    // At the farthest size the earlier return position is kept, as the camera then stands on the
    // level's centre.
    if (!AtLast()) zoomPosition = camera->Object().transform.Position().XY();
}

void ZoomButton::ZoomIn() {
    Camera* camera = mainCamera.Get();
    if (!camera || zoomSizes.empty() || zoomScale == 0) return;
    // From the farthest size a click already wraps to the closest and restores zoomPosition, so it
    // is reused here.
    if (AtLast()) return Clicked();
    zoomScale = 0;
    if (SoundManager* sounds = Sounds()) sounds->PlayMenuSound("testZoomIn", false);
    ShowZoom();
    if (ScrollPanel* scroll = scrollPanel.Get())
        scroll->SetCameraPosition(camera->Object().transform.Position().XY());
}

void ZoomButton::ZoomOut() {
    if (!zoomSizes.empty() && !AtLast()) Clicked();
}

// Indexes the list unchecked: callers must have a non-empty list and a zoomScale within it. It has
// to run before the camera is placed, as FrameArea computes its shift and view edges from the size
// set here.
void ZoomButton::ShowZoom() {
    const bool last = AtLast();
    if (Image* i = icon.Get()) i->SetSprite(last ? zoomInSprite : zoomOutSprite);
    if (ScrollPanel* scroll = scrollPanel.Get()) scroll->scrollDisabled = last;
    if (Camera* camera = mainCamera.Get())
        camera->orthographicSize = zoomSizes[static_cast<std::size_t>(zoomScale)];
}

void ZoomButton::SetCameraPosition(Vec3 position) {
    if (Camera* camera = mainCamera.Get()) camera->Object().transform.SetPosition(position);
}

} // namespace vx
