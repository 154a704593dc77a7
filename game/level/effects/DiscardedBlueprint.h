#pragma once
// The wreck a discarded blueprint leaves in its cell. It shows the picture of
// the scrapped blueprint's kind, by upgrade index; the basic blueprint (index -1)
// keeps the template's own picture.

#include <memory>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/world/Sprite.h"
#include "game/level/grid/GridObject.h"

namespace vx {

class DiscardedBlueprint : public GridObject {
    VX_COMPONENT(DiscardedBlueprint, GridObject)
public:
    std::vector<std::shared_ptr<const Sprite>> sprites; // one per upgrade index

    /// Shows sprites[index] when there is one; otherwise keeps the template's picture.
    void SetBlueprint(int index);

    static void Describe(TypeBuilder<DiscardedBlueprint>& t) {
        t.Field("sprites", &DiscardedBlueprint::sprites);
    }
};

} // namespace vx
