/*
 * Turns an animator's JSON document into a shared, read-only state machine and looks up its
 * parameters and states by name. A reader fills the controller, and a single mistake in the
 * document discards the whole result.
 */
#include "engine/world/AnimatorController.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/world/AnimatorControllerReader.h"

namespace vx {

std::shared_ptr<const AnimatorController>
AnimatorController::LoadAsset(AssetLibrary& assets, const std::string& path, std::string& error) {
    // "anim/door" and "anim/door.json" read the same file, while Path() keeps the spelling the
    // caller gave.
    std::string file = path.ends_with(".json") ? path : path + ".json";
    std::string where = "content/" + file;
    auto doc = assets.ReadJson(file, error);
    if (!doc) return nullptr;
    if (!CheckKind(*doc, "animator", 1, where, error)) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerReader reader(assets, where);
    if (!reader.Read(*doc, *controller)) {
        // The separator below depends on `error` being empty, so earlier text is cleared first.
        error.clear();
        for (const auto& e : reader.Errors())
            error += (error.empty() ? "" : "; ") + e;
        return nullptr;
    }
    controller->path_ = path;
    return controller;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

} // namespace vx
