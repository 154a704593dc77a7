/*
 * Keeps a list of simulated fingers and turns it into touches, one batch per frame. Tap and Hold
 * add a finger, Release marks a hold as ended, and NextFrame reports the fingers and then moves
 * each to its next phase, so it should be called once per frame.
 */
#include "game/sim/SimFingers.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace vx {

void SimFingers::Tap(Vec2 screen) {
    fingers_.push_back({nextId_++, screen, TouchPhase::BEGAN, true, ""});
}

void SimFingers::Hold(const std::string& name, Vec2 screen) {
    if (Holding(name)) return;
    fingers_.push_back({nextId_++, screen, TouchPhase::BEGAN, false, name});
}

// The finger stays in the list until NextFrame has reported its end. Holding is false from now on,
// so the same name can be held again at once.
void SimFingers::Release(const std::string& name) {
    for (Finger& f : fingers_)
        if (!f.tap && f.hold == name && f.phase != TouchPhase::ENDED) f.phase = TouchPhase::ENDED;
}

bool SimFingers::Holding(const std::string& name) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return !f.tap && f.hold == name && f.phase != TouchPhase::ENDED;
    });
}

std::vector<Touch> SimFingers::NextFrame() {
    std::vector<Touch> touches;
    for (const Finger& f : fingers_)
        touches.push_back({f.id, f.phase, f.at, {}});
    // What was down stays down (a tap lifts); what lifted is gone.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::ENDED; });
    // A tap added before frame 1 is reported as BEGAN there, becomes ENDED here, is reported so in
    // frame 2 and is then erased. A hold goes from BEGAN to STATIONARY.
    for (Finger& f : fingers_)
        f.phase = f.tap && f.phase == TouchPhase::BEGAN ? TouchPhase::ENDED : TouchPhase::STATIONARY;
    return touches;
}

SceneObject* SimFingers::FindControl(World& world, const std::string& name) {
    SceneObject* found = nullptr;
    // The search runs on after a match, so the last one in the world's order wins.
    for (RectTransform* r : world.FindComponents<RectTransform>())
        if (r->Object().name == name && r->Object().ActiveInHierarchy()) found = &r->Object();
    return found;
}

bool SimFingers::ScreenCentre(const SceneObject& control, Vec2& out) {
    const auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return false;
    Vec2 c[4];
    rect->ScreenCorners(c);
    // The midpoint between opposite corners is the centre even when the control is rotated.
    out = (c[0] + c[2]) * 0.5f;
    return true;
}

} // namespace vx
