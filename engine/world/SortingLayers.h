#pragma once
// The project's sorting layers, back to front: a renderer on a later layer is
// drawn over every renderer on an earlier one. A content setting,
// settings/SortingLayers.json:
//   { "kind": "sortingLayers", "version": 1,
//     "layers": ["Farground", "Background", "Default", "Objects", "Foreground"] }
// "Default" must be among them: renderers that name no layer, or a layer that
// does not exist, are drawn there.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class AssetLibrary;

class SortingLayers {
public:
    static constexpr const char* PATH = "settings/SortingLayers.json";
    static constexpr const char* DEFAULT_LAYER = "Default";

    static std::shared_ptr<const SortingLayers> LoadAsset(AssetLibrary& assets, const std::string& path,
                                                          std::string& error);
    /// The layers the project ships with, for when the setting cannot be read.
    static std::shared_ptr<const SortingLayers> Standard();

    const std::string& Path() const { return path_; }
    const std::vector<std::string>& Names() const { return names_; }
    /// Position from the back (0 is drawn first); -1 for a name that is not a layer.
    int IndexOf(std::string_view name) const;
    int DefaultIndex() const { return defaultIndex_; }

private:
    std::string path_;
    std::vector<std::string> names_;
    int defaultIndex_ = 0;
};

} // namespace vx
