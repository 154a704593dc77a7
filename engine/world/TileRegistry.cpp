/*
 * Keeps the tile types in a plain list that Find searches by name, and follows a type's base
 * pointers to test ancestry or gather fields.
 */
#include "engine/world/TileRegistry.h"

namespace vx {

// A function-local static is built on first use, so registrations in different source files may
// run in any order.
TileRegistry& TileRegistry::Instance() {
    static TileRegistry registry;
    return registry;
}

bool TileRegistry::Add(const TileType* type) {
    if (!type || Find(type->name)) return false;
    types_.push_back(type);
    return true;
}

const TileType* TileRegistry::Find(std::string_view name) const {
    for (const TileType* t : types_)
        if (t->name == name) return t;
    return nullptr;
}

bool TileType::IsA(const TileType& other) const {
    for (const TileType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const TileField*> TileType::AllFields() const {
    std::vector<const TileField*> out = base ? base->AllFields() : std::vector<const TileField*>{};
    for (const TileField& f : fields)
        out.push_back(&f);
    return out;
}

} // namespace vx
