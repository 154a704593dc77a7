#pragma once
// A platform that runs along a track of terrain tiles and carries one blueprint
// at a time. The rider moves it: each step in which the rider may go on, rider
// and elevator move one cell together (Blueprint::DoElevatorMove).
//
// The travel direction stays in currentDirection between moves ("NONE" until the
// first ride). Along the way the elevator follows bends of its track (clockwise
// tried before counter-clockwise) and stops at the track's end; it never
// reverses by itself, but at the next boarding it may set off the way it came.
//
// The elevator lies below the level tile map (so that cell queries find it) and
// below its track map, the nearest tile map above it.

#include <string>

#include "engine/assets/Reflect.h"
#include "game/level/grid/GridMover.h"

namespace vx {

class Animator;

class Elevator : public GridMover {
    VX_COMPONENT(Elevator, GridMover)
public:
    // Found on creation.
    Ref<Tilemap> track;         // its track tiles form the path
    Ref<Animator> stateMachine; // bool "active" while ridden

    bool used = false; // a blueprint rides it

    /// On creation: the grid object set-up, the track map and the own animator.
    void Awake() override;

    /// Boards (true) or leaves (false); boarding chooses the direction. Snaps.
    void SetUsed(bool value);
    /// Neither used nor moving.
    bool Available() const { return !used && !moving; }
    /// The track goes on from here.
    bool CheckMove() const { return GetDirection() != NONE; }
    /// The next direction along the track: straight on, else clockwise, else
    /// counter-clockwise, else "NONE". Does not store its answer.
    const std::string& GetDirection() const;
    /// At boarding: keeps the last direction if it is acceptable, else the first
    /// acceptable of clockwise, counter-clockwise and back.
    void InitDirection();
    void DoMove() { Move(GetDirection()); }

    static void Describe(TypeBuilder<Elevator>& t);

private:
    bool TrackAt(const std::string& direction) const { return CheckTrackTile(track.Get(), {direction}); }
    /// Track in that cell, and room for the rider above it.
    bool Acceptable(const std::string& direction) const;
};

} // namespace vx
