/*
 * Turns a JSON list of names into a vector in which a name's position is its drawing rank.
 * LoadAsset stops at the first problem, returning null with the reason in error, while Standard
 * builds its list without a file. Both set the default index before handing the layers out as
 * const.
 */
#include "engine/world/SortingLayers.h"

#include <algorithm>

#include "engine/assets/AssetLibrary.h"

namespace vx {

std::shared_ptr<const SortingLayers> SortingLayers::LoadAsset(AssetLibrary& assets, const std::string& path,
                                                              std::string& error) {
    std::optional<Json> json = assets.ReadJson(path, error);
    if (!json) return nullptr;
    const Json& j = *json;
    if (!j.is_object() || j.value("kind", "") != "sortingLayers")
        return error = path + ": \"kind\" must be \"sortingLayers\"", nullptr;
    if (!j.contains("version") || j["version"] != 1) return error = path + ": \"version\" must be 1", nullptr;
    if (!j.contains("layers") || !j["layers"].is_array())
        return error = path + ": \"layers\" must be an array of layer names, back to front", nullptr;
    auto layers = std::make_shared<SortingLayers>();
    layers->path_ = path;
    for (std::size_t i = 0; i < j["layers"].size(); ++i) {
        const Json& name = j["layers"][i];
        const std::string place = path + ": layers[" + std::to_string(i) + "]";
        if (!name.is_string() || name.get<std::string>().empty())
            return error = place + ": expected a layer name", nullptr;
        // Searches only the names added so far, so the second use is reported: "Default",
        // "Objects", "Default" fails at layers[2].
        if (layers->IndexOf(name.get<std::string>()) >= 0)
            return error = place + ": \"" + name.get<std::string>() + "\" is named twice", nullptr;
        layers->names_.push_back(name.get<std::string>());
    }
    // An empty array gets through the loop and is turned down here, so loaded layers hold at least
    // one name.
    layers->defaultIndex_ = layers->IndexOf(DEFAULT_LAYER);
    if (layers->defaultIndex_ < 0) return error = path + ": \"layers\" must include \"Default\"", nullptr;
    return layers;
}

std::shared_ptr<const SortingLayers> SortingLayers::Standard() {
    auto layers = std::make_shared<SortingLayers>();
    layers->names_ = {"Farground", "Background", "Default", "Objects", "Foreground"};
    // Must stay the position of "Default" in the list above, counted from 0.
    layers->defaultIndex_ = 2;
    return layers;
}

int SortingLayers::IndexOf(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

} // namespace vx
