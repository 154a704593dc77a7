/*
 * Files grid objects under their cell and answers cell queries in hierarchy order. Add, Remove and
 * Move keep the lists and the count in step, while Collect filters and sorts one cell's list at
 * query time. Scan works without the stored cells, from the positions of the objects below the
 * map.
 */
#include "game/level/grid/CellIndex.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/world/Tilemap.h"
#include "game/level/grid/GridObject.h"

namespace vx {

namespace {

// The root counts as below itself, so grid objects on the root object are found too.
bool IsBelow(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

int ComponentIndex(const GridObject& c) {
    const auto& list = c.Object().Components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return static_cast<int>(i);
    return -1;
}

/// The chain of objects from the topmost ancestor down to `o`.
std::vector<const SceneObject*> Chain(const SceneObject& o) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* p = &o; p; p = p->Parent())
        chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

void CellIndex::Add(GridObject& object, Vec2i cell) {
    cells_[cell].push_back(Ref<GridObject>(&object));
    ++count_;
}

// The cell must be the one the object was filed under. With another cell nothing is found, and
// both the entry and the count stay.
void CellIndex::Remove(GridObject& object, Vec2i cell) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    auto& list = it->second;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Ref<GridObject>& r) { return r.Get() == &object; });
    if (found == list.end()) return;
    list.erase(found);
    --count_;
    // Dropping an emptied list keeps the map to occupied cells as objects move about.
    if (list.empty()) cells_.erase(it);
}

void CellIndex::Move(GridObject& object, Vec2i from, Vec2i to) {
    if (from == to) return;
    // A wrong from cell would pass silently here, and Add would then file the object a second
    // time.
    Remove(object, from);
    Add(object, to);
}

bool CellIndex::HierarchyBefore(const GridObject& a, const GridObject& b) {
    const SceneObject& oa = a.Object();
    const SceneObject& ob = b.Object();
    if (&oa == &ob) return ComponentIndex(a) < ComponentIndex(b);
    if (oa.Parent() == ob.Parent() && oa.Parent()) {
        // The usual case (blueprints below the generator): one pass over the siblings.
        for (const auto& child : oa.Parent()->Children()) {
            if (child.get() == &oa) return true;
            if (child.get() == &ob) return false;
        }
        return false;
    }
    auto ca = Chain(oa), cb = Chain(ob);
    std::size_t i = 0;
    // Skips the shared ancestors. For the chains R, A, B and R, A, C it stops at index 2, and the
    // sibling order of B and C decides.
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == ca.size()) return true;  // a is an ancestor of b: visited first
    if (i == cb.size()) return false; // b is an ancestor of a
    if (i == 0) return false;         // different roots: not below one tile map
    return ca[i]->SiblingIndex() < cb[i]->SiblingIndex();
}

void CellIndex::Collect(Vec2i cell, const SceneObject& root, std::vector<GridObject*>& out) const {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    // The caller's vector may already hold entries; they keep their place, as only those added
    // from here on are sorted.
    const std::size_t first = out.size();
    for (const Ref<GridObject>& r : it->second) {
        // A reference may yield null, and such an entry is passed over.
        GridObject* o = r.Get();
        if (o && o->Object().ActiveInHierarchy() && IsBelow(o->Object(), root)) out.push_back(o);
    }
    if (out.size() - first > 1)
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                  [](const GridObject* a, const GridObject* b) { return HierarchyBefore(*a, *b); });
}

void CellIndex::Scan(Vec2i cell, const Tilemap& map, std::vector<GridObject*>& out) {
    for (GridObject* o : map.Object().GetComponentsInChildren<GridObject>())
        if (map.WorldToCell(o->GridPosition()) == cell) out.push_back(o);
}

} // namespace vx
