#pragma once
// Lays out the groups of a selection scene so that they read on any screen:
// its active children, each keeping its own size, go in rows of as many as fit
// the width (at most `maxColumns`), centred, rows from the top; when the rows
// are taller or wider than the area, everything shrinks to fit, and with room
// to spare it grows up to `maxScale`. It lays out
// again whenever its area changes size (a rotation, a new window size).
//
// Three zone groups of five tests stay one above the other either way; four
// secret groups stand in one row on a wide screen and two by two held upright.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class RectTransform;

class WrapLayout : public Component {
    VX_COMPONENT(WrapLayout, Component)
public:
    Vec2 spacing{24, 24}; // between cells, in canvas units
    int maxColumns = 4;
    float maxScale = 1; // above 1: cells grow into spare room (a phone held upright), up to this

    void Start() override { Arrange(); }
    void Update() override;
    /// Places the children for the area's present size.
    void Arrange();

    /// Columns for `count` cells of width `cell` in `width` with `gap` between, 1..maxColumns.
    static int Columns(int count, float cell, float width, float gap, int maxColumns);

    static void Describe(TypeBuilder<WrapLayout>& t);

private:
    Vec2 laidOutFor_{-1, -1};
};

} // namespace vx
