#pragma once
// Releases bubbles in water at random moments: the first 0 to 10 seconds after
// the start, then one every 2 to 10 seconds (scaled time), each created at the
// spawner as its child.

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "game/level/grid/GridObject.h"

namespace vx {

class BubbleSpawn : public GridObject {
    VX_COMPONENT(BubbleSpawn, GridObject)
public:
    TemplateRef bubbleObject;

    /// Before the first frame: starts SpawnBubble.
    void Start() override;
    Routine SpawnBubble();

    static void Describe(TypeBuilder<BubbleSpawn>& t) { t.Field("bubbleObject", &BubbleSpawn::bubbleObject); }
};

} // namespace vx
