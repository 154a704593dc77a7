/*
 * Steers an elevator along the track Tilemap found among its parents. Switching it on through
 * SetUsed chooses a starting direction, and GetDirection then tells which way the track goes on
 * from there.
 */
#include "game/level/Elevator.h"

#include "engine/world/Animator.h"

namespace vx {

VX_REGISTER_COMPONENT(Elevator)

void Elevator::Describe(TypeBuilder<Elevator>&) {}

void Elevator::Awake() {
    GridMover::Awake();
    SceneObject* parent = Object().Parent();
    track = parent ? parent->GetComponentInParent<Tilemap>(true) : nullptr;
    stateMachine = GetComponent<Animator>();
}

void Elevator::SetUsed(bool value) {
    used = value;
    if (stateMachine) stateMachine->SetBool("active", used);
    if (used) InitDirection();
    SnapToGrid();
}

const std::string& Elevator::GetDirection() const {
    const std::string& d = currentDirection;
    // Returns a shared constant and not d itself, which refers to currentDirection and would
    // change under a caller holding the reference.
    if (TrackAt(d)) return d == UP ? UP : d == DOWN ? DOWN : d == LEFT ? LEFT : d == RIGHT ? RIGHT : NONE;
    if (const std::string& cw = RotateCW(d); TrackAt(cw)) return cw;
    if (const std::string& ccw = RotateCCW(d); TrackAt(ccw)) return ccw;
    return NONE;
}

bool Elevator::Acceptable(const std::string& direction) const {
    return TrackAt(direction) && !CheckSolid({UP, direction});
}

void Elevator::InitDirection() {
    std::string d = currentDirection == NONE ? UP : currentDirection;
    if (!Acceptable(d)) {
        const std::string& cw = RotateCW(d);
        const std::string& ccw = RotateCCW(d);
        const std::string& back = Flip(d);
        // Turning back is the last resort, after both side turns. GetDirection has no such step
        // and gives NONE at the end of a track.
        d = Acceptable(cw) ? cw : Acceptable(ccw) ? ccw : Acceptable(back) ? back : NONE;
    }
    currentDirection = d;
    RefreshCell();
}

} // namespace vx
