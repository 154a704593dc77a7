/*
 * Turns finger movement into camera movement over a level and fits the level's backdrop to its
 * tile bounds. OnTouchDown starts the TouchDrag routine, which writes its latest step into
 * difference; on release TaperDrag may take that vector over and shrink it frame by frame. Both
 * routines move the camera through SetCameraPosition, so the clamp applies to drag and glide
 * alike. The flag dragging admits one finger at a time, and both loops check Halted, so a loss of
 * focus or a disabled scroll ends them.
 */
#include "game/ui/scroll/ScrollPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/OptionsListeners.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"

namespace vx {

VX_REGISTER_COMPONENT(ScrollPanel)

void ScrollPanel::Describe(TypeBuilder<ScrollPanel>& t) {
    t.Field("bgVariants", &ScrollPanel::bgVariants)
        .Field("background", &ScrollPanel::background)
        .Field("grid", &ScrollPanel::grid)
        .Field("scalableSprites", &ScrollPanel::scalableSprites)
        .Field("topBorderPanel", &ScrollPanel::topBorderPanel)
        .Field("leftBorderPanel", &ScrollPanel::leftBorderPanel)
        .Field("rightBorderPanel", &ScrollPanel::rightBorderPanel)
        .Field("bottomBorderPanel", &ScrollPanel::bottomBorderPanel)
        .Field("friction", &ScrollPanel::friction)
        .Field("scrollDisabled", &ScrollPanel::scrollDisabled);
    t.Method("OnTouchDown", &ScrollPanel::OnTouchDown)
        .Method("CheckOptions", &ScrollPanel::CheckOptions)
        .Method("StopScroll", &ScrollPanel::StopScroll);
}

// ---- Creation and first frame ---------------------------------------------

void ScrollPanel::Awake() {
    World& world = Object().GetWorld();
    SceneObject* gameData = FindLasting(world, Lasting::GAME_DATA);
    saveData = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    mainCamera = Camera::Main(world);
    level = Object().GetComponentInParent<Level>(true);
    TakeLevelBounds();
}

void ScrollPanel::TakeLevelBounds() {
    const Level* l = level.Get();
    // Empty bounds double as the mark for "not taken yet", so EnsureLevelBounds tries again on
    // later calls until there are cells.
    levelBounds = l && l->tiles ? l->ViewBounds() : CellBounds{};
    SizeToLevel();
}

void ScrollPanel::EnsureLevelBounds() {
    // A panel created before the tile map (an earlier sibling) found no cells
    // yet: it takes them the first time they are needed.
    if (levelBounds.Empty()) TakeLevelBounds();
}

void ScrollPanel::SizeToLevel() {
    const float x = static_cast<float>(levelBounds.X()), y = static_cast<float>(levelBounds.Y());
    const float w = static_cast<float>(levelBounds.Width()), h = static_cast<float>(levelBounds.Height());
    // For bounds at (0, 0) with 20 by 12 cells the centre is (10, 6), and the top strip goes to
    // local y 5.5 with scale 20 by 2.
    const Vec2 centre{x + w / 2, y + h / 2};

    if (BoxCollider2D* collider = GetComponent<BoxCollider2D>()) {
        collider->offset = centre;
        collider->size = {w, h};
    }
    for (const Ref<SpriteRenderer>& s : scalableSprites) {
        SpriteRenderer* sprite = s.Get();
        if (!sprite) continue;
        // Moving the centre by half a unit and taking 3 off the size matches the uneven margins of
        // the play area: at a level width of 20, a sprite with a centred pivot sits at x 9.5 with
        // width 17 and spans 1 to 18.
        sprite->Object().transform.SetPosition({centre.x - 0.5f, centre.y - 0.5f, 0});
        sprite->size = {w - 3, h - 3};
    }
    // The strips lie along the level's edges, in their parent's space.
    const auto place = [](const Ref<SpriteRenderer>& strip, Vec2 position, Vec2 scale) {
        if (SpriteRenderer* s = strip.Get()) {
            // Only x and y follow the level; z keeps the depth set in the scene.
            s->Object().transform.localPosition = {position.x, position.y,
                                                   s->Object().transform.localPosition.z};
            s->Object().transform.localScale = scale;
        }
    };
    place(topBorderPanel, {0, (h - 1) * 0.5f}, {w, 2});
    place(leftBorderPanel, {(w - 1) * -0.5f, 0}, {2, h});
    place(rightBorderPanel, {(w - 1) * 0.5f, 0}, {2, h});
    place(bottomBorderPanel, {0, (h - 1) * -0.5f}, {w, 2});
}

void ScrollPanel::Start() {
    EnsureLevelBounds();
    ColourBackground();
    // The listener tests a Ref to this panel before the call, so a change of options after the
    // panel is gone does nothing.
    if (SceneObject* panel = FindLasting(Object().GetWorld(), Lasting::OPTIONS_CANVAS))
        for (OptionsListeners* listeners : panel->GetComponents<OptionsListeners>())
            listeners->AddListener([self = Ref<ScrollPanel>(this)] {
                if (self) self->CheckOptions();
            });
    // Applies the present options at once, since the listener above serves later changes.
    CheckOptions();
}

// The zone is tested before the mode, so mode "Training" with zone "Secret" gives SECRET_BG (3),
// not TRAINING_BG (1).
int ScrollPanel::BackgroundVariant(const std::string& mode, const std::string& zone) {
    if (zone == "Aquatic") return AQUATIC_BG;
    if (zone == "Unstable") return UNSTABLE_BG;
    if (zone == "Secret") return SECRET_BG;
    if (mode == "Training" || mode == "ZSparkedTests") return TRAINING_BG;
    return DEFAULT_BG;
}

void ScrollPanel::ColourBackground() {
    SpriteRenderer* bg = background.Get();
    if (!bg) return;
    const TempData* temp = saveData ? saveData->Object().GetComponent<TempData>() : nullptr;
    const Test* test = temp ? temp->currentTest : nullptr;
    const int i = test ? BackgroundVariant(test->mode, test->zone) : DEFAULT_BG;
    // An index beyond the list leaves the background's colour as it is: with three colours, index
    // 3 is skipped.
    if (i < static_cast<int>(bgVariants.size())) bg->color = bgVariants[static_cast<std::size_t>(i)];
}

void ScrollPanel::CheckOptions() {
    const SaveData* data = saveData.Get();
    // Without save data both options count as off.
    inertialScroll = data && data->GetBoolOption("InertialScroll");
    if (SpriteRenderer* g = grid.Get()) g->SetEnabled(data && data->GetBoolOption("ViewGrid"));
}

// ---- Drag and glide ---------------------------------------------------------

bool ScrollPanel::Halted() const {
    const Level* l = level.Get();
    // A panel with no level above it can still scroll; then scrollDisabled alone halts it.
    return scrollDisabled || (l && l->OutOfFocus());
}

Vec3 ScrollPanel::WorldPointUnder(Vec2 screen) const {
    const Camera* camera = mainCamera.Get();
    // A screen point at the camera's distance lies on the level plane.
    return camera ? camera->ScreenToWorldPoint({screen, 10}) : Vec3{screen, 0};
}

Vec3 ScrollPanel::CameraPosition() const {
    const Camera* camera = mainCamera.Get();
    return camera ? camera->Object().transform.Position() : Vec3{};
}

void ScrollPanel::OnTouchDown(Touch touch) {
    if (dragging || scrollDisabled) return;
    dragging = true;
    scrollTouchId = touch.fingerId;
    oldMousePosition = WorldPointUnder(touch.position);
    difference = {0, 0, 0};
    // A zero difference ends a glide still running; stopping it here as well
    // keeps it from seeing the new drag's first step.
    StopRoutine("TaperDrag");
    // StopScroll clears dragging but leaves a waiting TouchDrag in place. Setting dragging again
    // before that routine resumes would revive it beside the new one, so it is stopped first.
    StopRoutine("TouchDrag");
    StartRoutine("TouchDrag", TouchDrag());
}

Routine ScrollPanel::TouchDrag() {
    while (dragging && !Halted()) {
        co_await NextFrame();
        // A stop that came while waiting (a menu opened, the whole level shown)
        // holds before the finger is read: the camera never moves under it.
        if (!dragging || Halted()) break;

        const std::vector<Touch>& touches = GetEngine().GetInput().Touches();
        const auto it = std::find_if(touches.begin(), touches.end(),
                                     [this](const Touch& t) { return t.fingerId == scrollTouchId; });
        if (it == touches.end()) break; // no longer reported: the drag ends without a glide
        const Touch touch = *it;
        if (touch.phase == TouchPhase::MOVED) {
            // Old point minus new point moves the camera against the finger: a finger going from
            // world x 5 to 7 gives -2, and the camera's shift of 2 to the left brings the level
            // point 5 back under it.
            difference = oldMousePosition - WorldPointUnder(touch.position);
            if (difference.x != 0 || difference.y != 0 || difference.z != 0) {
                const Vec3 camera = CameraPosition();
                SetCameraPosition({camera.x + difference.x, camera.y + difference.y});
                // Measured again because the camera has moved: the same screen position now lies
                // over another world point, and a clamped move may have been shorter than
                // difference.
                oldMousePosition = WorldPointUnder(touch.position);
            }
        } else if (touch.phase == TouchPhase::ENDED || touch.phase == TouchPhase::CANCELED) {
            dragging = false;
            // The glide starts from the last MOVED step. A finger lifted without moving leaves the
            // zero set by OnTouchDown, and TaperDrag then ends at once.
            if (inertialScroll) StartRoutine("TaperDrag", TaperDrag());
            co_return;
        }
    }
    // Reached after a halt or when the finger is no longer reported; unless the flag is cleared,
    // OnTouchDown would refuse the next touch.
    dragging = false;
}

Routine ScrollPanel::TaperDrag() {
    // The rate is fixed from the starting length, which makes the slowdown linear: a step of 0.5
    // with friction 4 loses 2 per second and is used up after 0.25 seconds.
    const float offset = difference.Magnitude() * friction;
    // The test for exactly zero relies on MoveTowards landing on its target instead of passing it.
    while (difference.Magnitude() != 0 && !Halted()) {
        difference = MoveTowards(difference, {}, offset * GetEngine().GetTime().UnscaledDeltaTime());
        const Vec3 camera = CameraPosition();
        SetCameraPosition({camera.x + difference.x, camera.y + difference.y});
        co_await NextFrame();
    }
}

void ScrollPanel::StopScroll() {
    // TouchDrag is not stopped here; it sees the cleared flag when it resumes, before it reads the
    // finger.
    dragging = false;
    StopRoutine("TaperDrag");
}

// ---- The clamp --------------------------------------------------------------

void ScrollPanel::SetCameraPosition(Vec2 position) {
    Camera* camera = mainCamera.Get();
    if (!camera) return;
    EnsureLevelBounds();
    const float x = static_cast<float>(levelBounds.X()), y = static_cast<float>(levelBounds.Y());
    const float xMax = static_cast<float>(levelBounds.XMax()), yMax = static_cast<float>(levelBounds.YMax());
    const float w = xMax - x, h = yMax - y;
    const float centreX = x + w / 2, centreY = y + h / 2;
    const float s = camera->orthographicSize, a = camera->Aspect();

    // The half view width is s * a. With a level from 0 to 40, s = 5 and a = 2, the camera stays
    // between x 11 and 28, so the view never shows less than x 1 or more than x 38.
    const float minX = std::min(s * a + x + 1, centreX);
    // When the view is too wide the limits fall back to the level's centre: a level from 0 to 20
    // with the same view gives minX 10 and maxX 9.5, so a request for 3 yields 10 and one for 15
    // yields 9.5. The camera stays within half a unit of the centre.
    const float maxX = std::max(xMax - s * a - 2, centreX - 0.5f);
    const float minY = std::min(s + y + 1, centreY);
    const float maxY = std::max(yMax - s - 2, centreY - 0.5f);
    // Not std::clamp: the minimum may lie above the maximum (a view wider than the level).
    const auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    camera->Object().transform.SetPosition(
        {clamp(position.x, minX, maxX), clamp(position.y, minY, maxY), -10});
}

} // namespace vx
