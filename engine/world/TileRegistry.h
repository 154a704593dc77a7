#pragma once
// Every tile class linked into the program, by name: the "type" of a tile asset
// file names one of them. Filled during static initialisation by
// VX_REGISTER_TILE and read-only afterwards.

#include <string_view>
#include <vector>

#include "engine/world/TileType.h"

namespace vx {

class TileRegistry {
public:
    static TileRegistry& Instance();
    /// False (and nothing added) when a type of that name is already known.
    bool Add(const TileType* type);
    const TileType* Find(std::string_view name) const;
    const std::vector<const TileType*>& All() const { return types_; }

private:
    std::vector<const TileType*> types_;
};

} // namespace vx
