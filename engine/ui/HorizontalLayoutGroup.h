#pragma once
// A layout group that places its children in a row, left to right (see LayoutGroup.h).

#include "engine/ui/LayoutGroup.h"

namespace vx {

class HorizontalLayoutGroup : public LayoutGroup {
    VX_COMPONENT(HorizontalLayoutGroup, LayoutGroup)
public:
    bool IsVertical() const override { return false; }
};

} // namespace vx
