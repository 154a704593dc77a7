/*
 * Steers a platform cell by cell along the track tiles of a tile map above it. Awake finds that
 * map, which both ways of choosing a direction read. Boarding stores a choice in currentDirection,
 * and GetDirection works out the way on from it at each step.
 */
#include "game/level/devices/Elevator.h"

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

namespace {
/// The direction as one of the five constants, so that the answer outlives the
/// move that will overwrite currentDirection.
const std::string& Named(const std::string& direction) {
    for (const std::string* name : {&UP, &DOWN, &LEFT, &RIGHT})
        if (direction == *name) return *name;
    return NONE;
}
} // namespace

// At a bend while going RIGHT, DOWN is tried before UP. The way back is not tried, so a dead end
// gives NONE.
const std::string& Elevator::GetDirection() const {
    const std::string& d = Named(currentDirection);
    if (TrackAt(d)) return d;
    if (const std::string& cw = RotateCW(d); TrackAt(cw)) return cw;
    if (const std::string& ccw = RotateCCW(d); TrackAt(ccw)) return ccw;
    return NONE;
}

// The rider stands one cell higher, so the cell above the target must not be solid.
bool Elevator::Acceptable(const std::string& direction) const {
    return TrackAt(direction) && !CheckSolid({UP, direction});
}

void Elevator::InitDirection() {
    std::string d = currentDirection == NONE ? UP : currentDirection;
    if (!Acceptable(d)) {
        const std::string& cw = RotateCW(d);
        const std::string& ccw = RotateCCW(d);
        const std::string& back = Flip(d);
        // After a ride RIGHT to a dead end, DOWN and UP fail and LEFT takes the elevator back.
        d = Acceptable(cw) ? cw : Acceptable(ccw) ? ccw : Acceptable(back) ? back : NONE;
    }
    currentDirection = d;
    RefreshCell();
}

} // namespace vx
