#pragma once
// The jet that an explosion under water sends up through the water, breaking
// what it meets. Every frame, when not moving, it breaks what is in its cell
// (and is gone), or rises one cell while its cell is free and the cell above is
// water, or is gone. The rise tests only the water above, not its solidity, so
// the jet rises into a breakable block standing in water and breaks it there.

#include "engine/assets/Reflect.h"
#include "game/level/grid/GridMover.h"

namespace vx {

class WaterJet : public GridMover {
    VX_COMPONENT(WaterJet, GridMover)
public:
    /// Every frame (not per step): break, rise or end.
    void Update() override;
    /// Breaks the breakable tile and grid objects of its cell; true if anything broke.
    bool DoBreak();
};

} // namespace vx
