#pragma once
// The layout shared by the tile maps below it: rectangular cells of `cellSize`
// world units (one unit by default). A tile map without a Grid above it uses
// one-unit cells.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Grid : public Component {
    VX_COMPONENT(Grid, Component)
public:
    Vec2 cellSize{1, 1};

    static void Describe(TypeBuilder<Grid>& t) { t.Field("cellSize", &Grid::cellSize); }
};

} // namespace vx
