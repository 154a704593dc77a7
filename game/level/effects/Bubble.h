#pragma once
// A bubble rising through water. It acts on nothing: it rises one cell at a time
// while the cell above is water, then bursts at the surface; the burst
// animation's end removes it (BubbleBurstCompleted).

#include "engine/assets/Reflect.h"
#include "game/level/grid/GridMover.h"

namespace vx {

class Animator;

class Bubble : public GridMover {
    VX_COMPONENT(Bubble, GridMover)
public:
    bool ready = true;          // still rising
    Ref<Animator> stateMachine; // its own; trigger "burst"

    void Awake() override;
    /// Every frame: rise, or start bursting.
    void Update() override;
    /// The burst animation has ended: the bubble is gone.
    void Burst();

    static void Describe(TypeBuilder<Bubble>& t) { t.Method("Burst", &Bubble::Burst); }
};

} // namespace vx
