#pragma once
// The names a scene may be started by (`vornex --scene NAME`): every scene file
// and every level file of the content, and the ones closest to a name that is
// none of them, for a helpful answer to a typo.

#include <cstddef>
#include <string>
#include <vector>

namespace vx {

class AssetLibrary;

class SceneNames {
public:
    /// content/scenes/*.json and content/levels/*.json by name, sorted.
    static std::vector<std::string> All(const AssetLibrary& assets);
    /// Up to `count` of `names`, closest to `wanted` first (fewest letters to
    /// change, case aside; ties in the list's order).
    static std::vector<std::string> Closest(const std::vector<std::string>& names, const std::string& wanted,
                                            std::size_t count = 5);
};

} // namespace vx
