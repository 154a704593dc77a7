/*
 * Swaps the wreck's picture for the one at a given index.
 */
#include "game/level/effects/DiscardedBlueprint.h"

#include "engine/world/SpriteRenderer.h"

namespace vx {

VX_REGISTER_COMPONENT(DiscardedBlueprint)

void DiscardedBlueprint::SetBlueprint(int index) {
    // Index -1 ends here, as does one past the list.
    if (index < 0 || index >= static_cast<int>(sprites.size())) return;
    if (auto* renderer = Object().GetComponentInChildren<SpriteRenderer>(true))
        renderer->SetSprite(sprites[static_cast<std::size_t>(index)]);
}

} // namespace vx
