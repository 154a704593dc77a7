#pragma once
// The grid object that moves from cell to cell: blueprints, elevators, water
// jets and bubbles. It moves in a straight line to a neighbouring cell (one
// step, or one step plus a second, diagonal step) at a given speed, advancing
// once per simulation step, and snaps onto the cell when it arrives. While it
// moves it counts as standing in the cell it is moving into.
//
// It also offers the cell tests on which every movement decision rests. Each
// test inspects exactly one cell: the one reached from the object's own grid
// position by the directions (empty list: the own cell). Grid objects in that
// cell count with their own flags, the asking object included, and a moving
// object counts in the cell it is moving into.

#include <string>

#include "engine/core/Routine.h"
#include "game/level/grid/GridObject.h"

namespace vx {

class LevelTile;
class TerrainTile;

class GridMover : public GridObject {
    VX_COMPONENT(GridMover, GridObject)
public:
    std::string facing = DOWN;           // blueprints keep their walking direction here
    float defaultSpeed = 2;              // cells per second of game time, for Move(direction)
    bool moving = false;                 // a movement routine is under way
    std::string currentDirection = NONE; // primary direction of the last move
    std::string secondaryDirection = NONE;
    float currentSpeed = 0;
    RoutineHandle movementRoutine; // the movement routine started last
    float epsilon = 0.001f;        // arrival tolerance (squared distance); not a scene value

    // Virtual operations (slots 1 and 3 as in GridObject).

    /// 2. For a moving object, the cell it is moving into.
    Vec3 GridPosition() const override;
    using GridObject::GridPosition;

    // Moves.
    void Move(std::string_view direction);
    void Move(std::string_view direction, float speed);
    /// Snaps, stores the directions and speed, and starts UpdateMovement towards
    /// the cell reached by both directions. A routine already running goes on.
    void Move(std::string_view primaryDir, std::string_view secondaryDir, float speed);
    /// The movement routine: sets `moving`, advances by at most speed × the step
    /// length once per simulation step (the first advance at once), then clears
    /// `moving` and snaps when within `epsilon`.
    Routine UpdateMovement(Vec3 target, float speed);
    void SettleToGrid();
    /// A movement routine to GridPosition(): the cell being entered, not the start.
    void SettleToGrid(float speed);

    // Cell tests.
    bool CheckSolid(const DirectionList& directions) const;
    bool CheckFloor(const DirectionList& directions) const;
    bool CheckMetal(const DirectionList& directions) const;
    bool CheckUnblockable(const DirectionList& directions) const;
    /// "LEFT" or "RIGHT" of the tile, else of the first grid object with one, else "NONE".
    const std::string& CheckConveyor(const DirectionList& directions) const;
    bool CheckTrackTile(const Tilemap* map, const DirectionList& directions) const;
    bool CheckUpdraftTile(const DirectionList& directions) const;
    bool CheckWaterTile(const DirectionList& directions) const;

    static void Describe(TypeBuilder<GridMover>& t);

private:
    template <class Flag> bool CellHas(const DirectionList& directions, Flag flag) const;
};

} // namespace vx
