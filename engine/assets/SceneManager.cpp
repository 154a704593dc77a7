/*
 * Turns a scene name into live objects in stages: finding the JSON, building detached objects with
 * their references resolved, then swapping them into the world. Requests from LoadSceneAsync wait
 * in pending_ until FinishLoads takes each through LoadScene, the path a direct call uses too. The
 * world is touched only after a build without errors, so a failed load leaves the current scene
 * standing.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Engine.h"

namespace vx {

// The queue shares ownership of the operation, so dropping the returned pointer does not cancel
// the load.
std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<SceneLoad>();
    op->name_ = std::move(name);
    pending_.push_back(op);
    return op;
}

// Sources are asked in the order they were added, before content/scenes. One that returns nothing
// and leaves `error` empty passes the name on; one that sets `error` ends the search, so its fault
// is reported instead of being covered by a later source.
std::optional<Json> SceneManager::Find(const std::string& name, std::string& file, std::string& error) const {
    for (const auto& source : sources_) {
        error.clear();
        if (auto doc = source(name, file, error)) return doc;
        if (!error.empty()) return std::nullopt;
    }
    file = "content/scenes/" + name + ".json";
    auto path = engine_.Assets().Resolve("scenes/" + name + ".json");
    if (name.empty() || !path || !std::filesystem::exists(*path)) {
        error = "no scene named \"" + name + "\"";
        return std::nullopt;
    }
    return engine_.Assets().ReadJson("scenes/" + name + ".json", error);
}

bool SceneManager::SceneExists(const std::string& name) const {
    std::string file, error;
    return Find(name, file, error).has_value();
}

bool SceneManager::Build(const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots,
                         std::vector<std::string>& errors) {
    std::string file, error;
    auto doc = Find(name, file, error);
    if (!doc) {
        errors.push_back(error);
        return false;
    }
    if (!CheckKind(*doc, "scene", 1, file, error)) {
        errors.push_back(error);
        return false;
    }
    auto objects = doc->find("objects");
    if (objects == doc->end() || !objects->is_array()) {
        errors.push_back(file + ": \"objects\" must be an array");
        return false;
    }
    // "Generator/Glow" is looked up as "Glow" below the root "Generator"; a bare "Generator"
    // leaves an empty rest. If roots share a name, the first one wins.
    ReferenceScope scope([&roots](std::string_view path) -> SceneObject* {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto& r : roots)
            if (r->name == head) return r->FindPath(rest);
        return nullptr;
    });
    ObjectBuilder builder(engine_, file, errors);
    for (const Json& description : *objects)
        if (auto root = builder.Build(description, scope, "")) roots.push_back(std::move(root));
    // Resolving waits until every root is in `roots`, so an object may refer to one that comes
    // later in the array.
    scope.Resolve(errors);
    // Counts everything in `errors`, so the caller's list must start empty for a true result.
    return errors.empty();
}

bool SceneManager::Validate(const std::string& name, std::vector<std::string>& errors) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    return Build(name, roots, errors);
}

bool SceneManager::LoadScene(const std::string& name) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::string> errors;
    if (!Build(name, roots, errors)) {
        engine_.Log().Report("scene \"" + name + "\" was not loaded:");
        for (auto& e : errors)
            engine_.Log().Report("  " + e);
        return false;
    }
    World& world = engine_.GetWorld();
    world.RemoveSceneObjects();
    // Set before the objects are adopted, so that code running during adoption already reads the
    // new name.
    active_ = name;
    world.AdoptAll(std::move(roots));
    return true;
}

void SceneManager::FinishLoads() {
    // Working on a moved-out list lets a load request further loads: they land in pending_ for the
    // next call and do not disturb this loop.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& op : pending) {
        op->failed_ = !LoadScene(op->name_);
        op->done_ = true;
    }
}

} // namespace vx
