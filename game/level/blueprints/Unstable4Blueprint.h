#pragma once
// A faulty basic blueprint that teleports: over a drop of more than one cell it
// vanishes while starting to fall and reappears on the last cell before the
// first solid cell below; on a conveyor with two free cells ahead it does the
// same along the conveyor. A teleport stops only at solid cells (it passes
// through cells that only have floor), reaches at most 19 cells, and sets no
// `falling`, so no landing sound follows it.
//
// walking → teleport out (moving on, not ready; TeleportOutCompleted jumps) →
// teleport in (not ready; TeleportInCompleted) → walking.

#include <string>

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class Unstable4Blueprint : public Blueprint {
    VX_COMPONENT(Unstable4Blueprint, Blueprint)
public:
    std::string teleportDirection = NONE; // of the teleport under way

    // Overrides, in slot order.
    /// 16. A teleport down over a drop of more than one cell (not in rising air or water), else the base.
    void DoFall() override;
    /// 24. The base when the cell two ahead is solid, else a teleport along the conveyor.
    void DoConveyorMove() override;
    /// 25. The template carries an Unstable4Blueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;

    // Own operations.
    /// Not ready; moves on at `speed` while the teleport-out animation plays.
    void StartTeleport(const std::string& direction, float speed);
    /// The teleport-out animation has ended: the jump to the last free cell.
    void DoTeleport();
    /// The teleport-in animation has ended: ready again.
    void EndTeleport();

    /// The longest list of steps a teleport looks along.
    static constexpr std::size_t MAX_TELEPORT_STEPS = 20;
};

} // namespace vx
