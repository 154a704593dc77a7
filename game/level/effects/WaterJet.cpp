/*
 * Drives the jet frame by frame: DoBreak goes first, and a hit ends the jet; otherwise it climbs
 * through water or ends. DoBreak handles the cell's tile and its grid objects alike, putting each
 * one's own effect in the cell.
 */
#include "game/level/effects/WaterJet.h"

#include "engine/core/Engine.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/level/tiles/LevelTile.h"

namespace vx {

VX_REGISTER_COMPONENT(WaterJet)

void WaterJet::Update() {
    if (moving || Object().PendingRemoval()) return;
    // Breaking precedes the solidity test, so a solid breakable block is broken before it can
    // count as an obstacle.
    if (DoBreak())
        GetEngine().GetWorld().Remove(&Object());
    else if (!CheckSolid({}) && CheckWaterTile({UP}))
        Move(UP);
    else
        GetEngine().GetWorld().Remove(&Object());
}

bool WaterJet::DoBreak() {
    if (!grid) return false;
    bool broke = false;
    auto explode = [this](const TemplateRef& effect) {
        if (effect) effect->Instantiate(GetEngine(), &grid->Object(), GridPosition());
    };
    if (const LevelTile* tile = GetCellTile<LevelTile>({}); tile && tile->breakable) {
        const TemplateRef effect = tile->explodeObject; // the tile goes with the cell
        grid->RemoveTile(Cell({}));
        explode(effect);
        broke = true;
    }
    for (GridObject* object : GetCellObject<GridObject>({})) {
        // Objects already due for removal are skipped, so they do not explode again.
        if (!object->breakable || object->Object().PendingRemoval()) continue;
        const TemplateRef effect = object->explodeObject;
        GetEngine().GetWorld().Remove(&object->Object());
        explode(effect);
        broke = true;
    }
    // One sound, however many things broke.
    if (broke)
        if (LevelSounds* sounds = level ? level->Sounds() : nullptr) sounds->PlaySound("blueprintExplode");
    return broke;
}

} // namespace vx
