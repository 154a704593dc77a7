#pragma once
// Lays out a UI tree, one axis after the other (widths first, so that text can
// wrap at its final width before heights are asked for):
//   1. every layout source calculates its sizes, children before parents;
//   2. every layout controller sets rectangles, parents before children, and
//      on each object the size fitter before the layout group.
// Inactive objects are skipped.

namespace vx {

class RectTransform;

namespace LayoutRebuilder {

void Rebuild(RectTransform& root);

} // namespace LayoutRebuilder
} // namespace vx
