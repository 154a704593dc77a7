#pragma once
// A layout group that places its children in a column, top to bottom (see LayoutGroup.h).

#include "engine/ui/LayoutGroup.h"

namespace vx {

class VerticalLayoutGroup : public LayoutGroup {
    VX_COMPONENT(VerticalLayoutGroup, LayoutGroup)
public:
    bool IsVertical() const override { return true; }
};

} // namespace vx
