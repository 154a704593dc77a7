/*
 * Runs one endless routine that alternates random waits with creating a bubble.
 */
#include "game/level/effects/BubbleSpawn.h"

#include "engine/core/Engine.h"

namespace vx {

VX_REGISTER_COMPONENT(BubbleSpawn)

void BubbleSpawn::Start() {
    StartRoutine("SpawnBubble", SpawnBubble());
}

Routine BubbleSpawn::SpawnBubble() {
    Random& random = GetEngine().GetRandom();
    co_await WaitSeconds(random.Range(0.0f, 10.0f));
    while (true) {
        // Without a template the loop goes on waiting and creates nothing.
        if (bubbleObject) bubbleObject->Instantiate(GetEngine(), &Object(), Object().transform.Position());
        co_await WaitSeconds(random.Range(2.0f, 10.0f));
    }
}

} // namespace vx
