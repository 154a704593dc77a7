/*
 * Arranges the active children in centred rows with one common cell size and one common scale.
 * Update compares the area's size with the one last laid out and calls Arrange only on a
 * difference, so children added or hidden in between need a call to Arrange.
 */
#include "game/screens/selection/WrapLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace vx {

VX_REGISTER_COMPONENT(WrapLayout)

void WrapLayout::Describe(TypeBuilder<WrapLayout>& t) {
    t.Field("spacing", &WrapLayout::spacing).Field("maxColumns", &WrapLayout::maxColumns).Field("maxScale", &WrapLayout::maxScale);
}

int WrapLayout::Columns(int count, float cell, float width, float gap, int maxColumns) {
    if (count <= 0) return 1;
    // n cells need n * cell + (n - 1) * gap, hence the extra gap on both sides. Width 500, cell
    // 100 and gap 24 give 524 / 124, so 4 columns, 472 wide.
    const int fit = cell > 0 ? static_cast<int>(std::floor((width + gap) / (cell + gap))) : count;
    return std::clamp(std::min(fit, count), 1, std::max(1, maxColumns));
}

void WrapLayout::Update() {
    const auto* own = GetComponent<RectTransform>();
    if (own && own->ComputeRect().Size() != laidOutFor_) Arrange();
}

void WrapLayout::Arrange() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const UiRect area = own->ComputeRect();
    // Stored before the early return for no cells, so an empty area is not tried again every
    // frame.
    laidOutFor_ = area.Size();
    std::vector<RectTransform*> cells;
    Vec2 cell{0, 0};
    for (const auto& child : Object().Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect || !child->ActiveSelf()) continue;
        cells.push_back(rect);
        cell.x = std::max(cell.x, rect->SizeDelta().x);
        cell.y = std::max(cell.y, rect->SizeDelta().y);
    }
    if (cells.empty()) return;
    const int count = static_cast<int>(cells.size());
    const int columns = Columns(count, cell.x, area.width, spacing.x, maxColumns);
    // Rounds up: 5 cells in 2 columns give 6 / 2 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const float wide = columns * cell.x + (columns - 1) * spacing.x;
    const float tall = rows * cell.y + (rows - 1) * spacing.y;
    // The tightest limit wins: rows 1000 by 300 in an area of 800 by 600 allow 0.8 and 2, so
    // everything shrinks to 0.8. A maxScale below 1 counts as 1.
    const float scale = std::min({std::max(1.0f, maxScale), wide > 0 ? area.width / wide : 1.0f, tall > 0 ? area.height / tall : 1.0f});
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        const int inRow = std::min(columns, count - row * columns); // a short last row is centred too
        const float rowWide = inRow * cell.x + (inRow - 1) * spacing.x;
        const float x = -rowWide / 2 + cell.x / 2 + column * (cell.x + spacing.x);
        const float y = tall / 2 - cell.y / 2 - row * (cell.y + spacing.y);
        RectTransform* rect = cells[i];
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({x * scale, y * scale}); // from the middle of the area
        rect->Object().transform.localScale = {scale, scale};
    }
}

} // namespace vx
