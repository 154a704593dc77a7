// What the level's view frames, and where the player first looks: see Level.h.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/level/grid/Directions.h"
#include "game/level/tiles/LevelTile.h"

namespace vx {

namespace {

/// The smallest rectangle holding both; an empty one (no width) holds nothing.
Rect Union(Rect a, Rect b) {
    if (a.width <= 0) return b;
    if (b.width <= 0) return a;
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.XMax(), b.XMax()) - x, std::max(a.YMax(), b.YMax()) - y};
}

/// The world rectangle the object's pictures are drawn in.
Rect DrawnArea(const SceneObject& object) {
    Rect area;
    for (const SpriteRenderer* s : object.GetComponentsInChildren<SpriteRenderer>()) {
        if (!s->sprite || !s->Enabled()) continue;
        const Rect local = s->LocalRect();
        const Affine2 toWorld = ObjectToWorld(s->Object());
        const Vec2 corners[] = {toWorld.Apply({local.x, local.y}), toWorld.Apply({local.XMax(), local.y}),
                                toWorld.Apply({local.x, local.YMax()}), toWorld.Apply({local.XMax(), local.YMax()})};
        Rect drawn{corners[0].x, corners[0].y, 0, 0};
        float xMax = drawn.x, yMax = drawn.y;
        for (const Vec2& c : corners) {
            drawn.x = std::min(drawn.x, c.x), drawn.y = std::min(drawn.y, c.y);
            xMax = std::max(xMax, c.x), yMax = std::max(yMax, c.y);
        }
        drawn.width = xMax - drawn.x, drawn.height = yMax - drawn.y;
        area = Union(area, drawn);
    }
    return area;
}

} // namespace

CellBounds Level::ViewBounds() const {
    if (viewCells.size() == 4) return {{viewCells[0], viewCells[1]}, {viewCells[2], viewCells[3]}};
    return tiles ? tiles->GetCellBounds() : CellBounds{};
}

Rect Level::KeyArea() const {
    Rect area;
    if (const Generator* g = generator.Get()) area = Union(area, DrawnArea(g->Object()));
    for (const Ref<Exit>& e : exits)
        if (const Exit* exit = e.Get()) area = Union(area, DrawnArea(exit->Object()));
    // The devices placed in cells (elevators below the terrain), the conveyors
    // and the water, updrafts and tracks: what the player works with.
    for (const Ref<Tilemap>& map : {tiles, terrain}) {
        const Tilemap* m = map.Get();
        if (!m) continue;
        for (const auto& child : m->Object().Children())
            if (!child->GetComponent<Tilemap>()) area = Union(area, DrawnArea(*child));
        const bool everyCell = m == terrain.Get();
        m->ForEachTile([&](Vec2i cell, const TileData&) {
            const LevelTile* tile = everyCell ? nullptr : m->GetTile<LevelTile>(cell);
            if (!everyCell && (!tile || tile->conveyor == NONE)) return;
            const Vec3 corner = m->CellToWorld(cell);
            const Vec2 size = m->CellSize();
            area = Union(area, {corner.x, corner.y, size.x, size.y});
        });
    }
    return area;
}

ScreenInsets Level::CoveredEdges() const {
    const Input& input = GetEngine().GetInput();
    const auto width = static_cast<float>(input.ScreenWidth()), height = static_cast<float>(input.ScreenHeight());
    ScreenInsets covered;
    // A bar lies along the edge it spans and it is nearest to: the toolbar, and
    // whichever selection bar the level kept.
    for (const Ref<SceneObject>& bar : {toolbar, blueprintToggles, blueprintButtons, commandButtons}) {
        const SceneObject* object = bar.Get();
        const RectTransform* rect = object && object->ActiveInHierarchy() ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        Vec2 c[4];
        rect->ScreenCorners(c);
        const float x0 = std::max(0.0f, std::min(c[0].x, c[2].x)), x1 = std::min(width, std::max(c[0].x, c[2].x));
        const float y0 = std::max(0.0f, std::min(c[0].y, c[2].y)), y1 = std::min(height, std::max(c[0].y, c[2].y));
        if (x1 <= x0 || y1 <= y0) continue;
        if (x1 - x0 >= y1 - y0) {
            if (y0 + y1 < height)
                covered.bottom = std::max(covered.bottom, y1);
            else
                covered.top = std::max(covered.top, height - y0);
        } else if (x0 + x1 < width) {
            covered.left = std::max(covered.left, x1);
        } else {
            covered.right = std::max(covered.right, width - x0);
        }
    }
    return covered;
}

void Level::FrameView() {
    Rect area = KeyArea();
    if (area.width <= 0) return; // nothing to show: the view stays as the zoom button set it
    // A quarter cell of room all round, so that nothing touches the bars.
    area = {area.x - 0.25f, area.y - 0.25f, area.width + 0.5f, area.height + 0.5f};
    SceneObject* button = zoomButton.Get();
    if (ZoomSteps* zoom = button ? button->GetComponent<ZoomSteps>() : nullptr) zoom->FrameArea(area, CoveredEdges());
}

} // namespace vx
