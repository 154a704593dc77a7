/*
 * Moves an object between cells in a straight line and answers questions about single cells. Move
 * snaps, records the directions and starts UpdateMovement, which advances the transform and
 * refreshes the cell index once per simulation step. GridPosition reads the recorded directions to
 * place a moving object in its destination, and snapping, indexing and the cell tests all build on
 * that answer.
 */
#include "game/level/grid/GridMover.h"

#include "engine/core/Engine.h"
#include "game/level/tiles/LevelTile.h"
#include "game/level/tiles/TerrainTile.h"

namespace vx {

VX_REGISTER_COMPONENT(GridMover)

void GridMover::Describe(TypeBuilder<GridMover>& t) {
    t.Field("facing", &GridMover::facing).Field("defaultSpeed", &GridMover::defaultSpeed);
}

Vec3 GridMover::GridPosition() const {
    const Vec3 p = Object().transform.Position();
    if (!grid) return p;
    Vec3 b = grid->CellToWorld(grid->WorldToCell(p));
    const Vec2 size = grid->CellSize();
    // Position to cell rounds down: an object moving up or right is still found in
    // its start cell, one moving down or left already in its destination.
    auto correct = [&](const std::string& d) {
        if (d == UP && p.y - b.y > epsilon)
            b.y += size.y;
        else if (d == DOWN && b.y - p.y > epsilon)
            b.y -= size.y;
        else if (d == LEFT && b.x - p.x > epsilon)
            b.x -= size.x;
        else if (d == RIGHT && p.x - b.x > epsilon)
            b.x += size.x;
    };
    correct(currentDirection);
    correct(secondaryDirection);
    return b;
}

void GridMover::Move(std::string_view direction) {
    Move(direction, NONE, defaultSpeed);
}

void GridMover::Move(std::string_view direction, float speed) {
    Move(direction, NONE, speed);
}

void GridMover::Move(std::string_view primaryDir, std::string_view secondaryDir, float speed) {
    // Must come before the directions change: an interrupted move is completed into the cell it
    // was entering, which only the old directions can tell.
    SnapToGrid();
    currentDirection = std::string(primaryDir);
    secondaryDirection = std::string(secondaryDir);
    currentSpeed = speed;
    // The object now sits on a cell origin, so the new directions add no correction: UP and RIGHT
    // from (3, 3) give (4, 4) with unit cells.
    const Vec3 target = GridPosition({primaryDir, secondaryDir});
    RefreshCell();
    movementRoutine = StartRoutine(UpdateMovement(target, speed));
}

// Epsilon is compared with a squared distance here, so 0.001 ends the loop about 0.03 units from
// the target. The closing snap goes to GridPosition(), not to the target, and relies on the
// directions still matching this move. Speed must be positive, or a distant target is not reached
// and the loop goes on.
Routine GridMover::UpdateMovement(Vec3 target, float speed) {
    moving = true;
    Transform& transform = Object().transform;
    while ((transform.Position() - target).SqrMagnitude() > epsilon) {
        const float step = speed * GetEngine().GetTime().FixedDeltaTime();
        transform.SetPosition(MoveTowards(transform.Position(), target, step));
        RefreshCell();
        co_await NextStep();
    }
    moving = false;
    SnapToGrid();
}

void GridMover::SettleToGrid() {
    SettleToGrid(defaultSpeed);
}

// Unlike Move, this neither snaps first nor touches the directions, so the object glides the rest
// of its way.
void GridMover::SettleToGrid(float speed) {
    movementRoutine = StartRoutine(UpdateMovement(GridPosition(), speed));
}

// The cell is worked out once for both halves of a test: its tile, then its objects.
template <class Flag> bool GridMover::CellHas(const DirectionList& directions, Flag flag) const {
    if (!grid) return false;
    const Vec2i cell = Cell(directions);
    // The flag is applied to tiles and objects alike, so it must compile for both types. Objects
    // are gathered only when the tile says no.
    if (const LevelTile* tile = grid->GetTile<LevelTile>(cell); tile && flag(*tile)) return true;
    for (const GridObject* o : ObjectsInCell(cell))
        if (flag(*o)) return true;
    return false;
}

bool GridMover::CheckSolid(const DirectionList& d) const {
    return CellHas(d, [](const auto& c) { return c.solid; });
}

bool GridMover::CheckFloor(const DirectionList& d) const {
    return CellHas(d, [](const auto& c) { return c.floor; });
}

bool GridMover::CheckMetal(const DirectionList& d) const {
    return CellHas(d, [](const auto& c) { return c.metal; });
}

bool GridMover::CheckUnblockable(const DirectionList& d) const {
    return CellHas(d, [](const auto& c) { return c.unblockable; });
}

// Returns the shared constants, not the tile's or object's own string, so the reference does not
// depend on their lifetime.
const std::string& GridMover::CheckConveyor(const DirectionList& d) const {
    auto moves = [](const std::string& c) { return c == LEFT || c == RIGHT; };
    if (!grid) return NONE;
    const Vec2i cell = Cell(d);
    if (const LevelTile* tile = grid->GetTile<LevelTile>(cell); tile && moves(tile->conveyor))
        return tile->conveyor == LEFT ? LEFT : RIGHT;
    for (const GridObject* o : ObjectsInCell(cell))
        if (moves(o->conveyor)) return o->conveyor == LEFT ? LEFT : RIGHT;
    return NONE;
}

bool GridMover::CheckTrackTile(const Tilemap* map, const DirectionList& d) const {
    const TerrainTile* tile = GetCellTile<TerrainTile>(map, d);
    return tile && tile->track;
}

// Reads the terrain map, not the level tile map used by CellHas; no map or no TerrainTile there
// means false.
bool GridMover::CheckUpdraftTile(const DirectionList& d) const {
    const TerrainTile* tile = GetCellTile<TerrainTile>(terrain.Get(), d);
    return tile && tile->updraft;
}

bool GridMover::CheckWaterTile(const DirectionList& d) const {
    const TerrainTile* tile = GetCellTile<TerrainTile>(terrain.Get(), d);
    return tile && tile->water;
}

} // namespace vx
