/*
 * Slides two door panels together and apart in coroutines timed on unscaled time. CloseDoors and
 * OpenDoors store the callback and start a routine, which has ResetDoors work out the open
 * positions, plays its sound, moves the panels frame by frame until the top one arrives, and then
 * calls the callback. Awake has to read the closed layout first, since the open positions are
 * derived from it. Both routines share the one callback slot and the stored positions.
 */
#include "game/services/TransitionDoors.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/LastingObjects.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(TransitionDoors)

void TransitionDoors::Describe(TypeBuilder<TransitionDoors>& t) {
    t.Field("canvas", &TransitionDoors::canvas);
    t.Field("topDoor", &TransitionDoors::topDoor);
    t.Field("bottomDoor", &TransitionDoors::bottomDoor);
    t.Field("closeSeconds", &TransitionDoors::closeSeconds);
    t.Field("openSeconds", &TransitionDoors::openSeconds);
}

namespace {
// Gives null for an unset reference, so callers can skip a missing door.
RectTransform* RectOf(const Ref<Image>& image) {
    return image ? image->Object().GetComponent<RectTransform>() : nullptr;
}
} // namespace

void TransitionDoors::Awake() {
    if (SceneObject* o = FindLasting(GetEngine().GetWorld(), Lasting::SOUND_MANAGER))
        soundManager = o->GetComponent<SoundManager>();
    // The panels still stand where the layout put them, which is closed. Once a routine has moved
    // them, these values could no longer be read back from the rects.
    if (RectTransform* top = RectOf(topDoor)) {
        doorX = top->AnchoredPosition().x;
        topClosedY = top->AnchoredPosition().y;
    }
    if (RectTransform* bottom = RectOf(bottomDoor)) bottomClosedY = bottom->AnchoredPosition().y;
}

void TransitionDoors::CloseDoors(std::function<void()> callback) {
    // Stored before the routine starts, so it is in place even if the routine reaches its end
    // without waiting a frame.
    doorCallback = std::move(callback);
    StartRoutine("Close", Close());
}

void TransitionDoors::OpenDoors(std::function<void()> callback) {
    doorCallback = std::move(callback);
    StartRoutine("Open", Open());
}

void TransitionDoors::ResetDoors(bool open) {
    const Canvas* c = canvas.Get();
    // Without a canvas or with a scale factor of 0, one pixel counts as one canvas unit, which
    // also avoids a division by zero. Example: a screen 1080 pixels high at scale 2 gives a
    // doorHeight of 1080 / 2 * 0.5 = 270, so the top door opens 270 units up and the bottom door
    // 270 units down.
    const float scale = c && c->ScaleFactor() > 0 ? c->ScaleFactor() : 1.0f;
    doorHeight = static_cast<float>(GetEngine().GetInput().ScreenHeight()) / scale * 0.5f;
    topOpenY = topClosedY + doorHeight;
    bottomOpenY = bottomClosedY - doorHeight;
    if (open)
        PlaceDoors(topOpenY, bottomOpenY);
    else
        PlaceDoors(topClosedY, bottomClosedY);
}

Routine TransitionDoors::Close() {
    // Closing starts from fully open, wherever the doors were before.
    ResetDoors(true);
    PlayOverlay(true);
    const double started = GetEngine().GetTime().UnscaledTimeSinceStart();
    // The margin of 0.01 ends the loop even if rounding leaves the door a hair short of its
    // target.
    while (TopDoorAbove(topClosedY + 0.01f)) {
        const auto t = static_cast<float>(GetEngine().GetTime().UnscaledTimeSinceStart() - started);
        // The position follows from the time elapsed, not from a step per frame, so a slow frame
        // does not lengthen the move. With doorHeight 270 and closeSeconds 0.2, the top door is
        // 135 units down after 0.1 s; from 0.2 s on, max and min hold both doors at their closed
        // positions.
        PlaceDoors(std::max(topClosedY, topOpenY - doorHeight * t / closeSeconds),
                   std::min(bottomClosedY, bottomOpenY + doorHeight * t / closeSeconds));
        co_await NextFrame();
    }
    if (doorCallback) doorCallback();
}

// The mirror image of Close: it starts from fully closed and clamps at the open positions.
Routine TransitionDoors::Open() {
    ResetDoors(false);
    PlayOverlay(false);
    const double started = GetEngine().GetTime().UnscaledTimeSinceStart();
    while (TopDoorBelow(topOpenY - 0.01f)) {
        const auto t = static_cast<float>(GetEngine().GetTime().UnscaledTimeSinceStart() - started);
        PlaceDoors(std::min(topOpenY, topClosedY + doorHeight * t / openSeconds),
                   std::max(bottomOpenY, bottomClosedY - doorHeight * t / openSeconds));
        co_await NextFrame();
    }
    if (doorCallback) doorCallback();
}

void TransitionDoors::PlaceDoors(float topY, float bottomY) {
    if (RectTransform* top = RectOf(topDoor)) top->SetAnchoredPosition({doorX, topY});
    if (RectTransform* bottom = RectOf(bottomDoor)) bottom->SetAnchoredPosition({doorX, bottomY});
}

// Without a top door there is nothing to wait for: the routines end at once.
bool TransitionDoors::TopDoorAbove(float y) const {
    const RectTransform* top = RectOf(topDoor);
    return top && top->AnchoredPosition().y > y;
}

bool TransitionDoors::TopDoorBelow(float y) const {
    const RectTransform* top = RectOf(topDoor);
    return top && top->AnchoredPosition().y < y;
}

void TransitionDoors::PlayOverlay(bool closing) {
    if (SoundManager* sounds = soundManager.Get())
        sounds->PlayMenuSoundOverlay(closing ? sounds->transitionClose : sounds->transitionOpen);
}

} // namespace vx
