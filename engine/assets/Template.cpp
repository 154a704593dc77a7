/*
 * Reads template files and creates objects from the JSON they hold. LoadAsset checks the document
 * and keeps its root; each Build reads that root anew into a detached tree, and both forms of
 * Instantiate hand such a tree to the world only if it was built without errors.
 */
#include "engine/assets/Template.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Engine.h"

namespace vx {

std::shared_ptr<const Template> Template::LoadAsset(AssetLibrary& assets, const std::string& path,
                                                    std::string& error) {
    std::string file = path.ends_with(".json") ? path : path + ".json";
    auto doc = assets.ReadJson(file, error);
    if (!doc) return nullptr;
    if (!CheckKind(*doc, "template", 1, "content/" + file, error)) return nullptr;
    auto root = doc->find("root");
    if (root == doc->end() || !root->is_object()) {
        error = "content/" + file + ": \"root\" must be an object";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path_ = path;
    t->root_ = *root;
    return t;
}

std::unique_ptr<SceneObject> Template::Build(Engine& engine, std::vector<std::string>& errors,
                                             int depth) const {
    SceneObject* root = nullptr;
    // Captures `root` by reference because it is still null here. It is set once the tree is built
    // and before scope.Resolve runs, an order that must stay, or no path would find its object.
    ReferenceScope scope([&root](std::string_view p) { return root ? root->FindPath(p) : nullptr; });
    ObjectBuilder builder(engine, "content/" + path_ + ".json", errors, depth);
    auto built = builder.Build(root_, scope, "");
    root = built.get();
    scope.Resolve(errors);
    return built;
}

SceneObject* Template::Instantiate(Engine& engine, SceneObject* parent) const {
    std::vector<std::string> errors;
    auto built = Build(engine, errors);
    // One error is enough to drop the whole tree, even if an object came back; `built` destroys it
    // on return.
    if (!errors.empty() || !built) {
        for (auto& e : errors)
            engine.Log().Report(e);
        return nullptr;
    }
    return engine.GetWorld().Adopt(std::move(built), parent);
}

SceneObject* Template::Instantiate(Engine& engine, SceneObject* parent, Vec3 worldPosition,
                                   float worldRotation) const {
    std::vector<std::string> errors;
    auto built = Build(engine, errors);
    if (!errors.empty() || !built) {
        for (auto& e : errors)
            engine.Log().Report(e);
        return nullptr;
    }
    // The world placement is turned into a local one before adoption, so the object enters the
    // world already in place. Below a parent rotated by 30, a world rotation of 90 becomes a local
    // 60; without a parent the values are used as they are.
    built->transform.localPosition =
        parent ? parent->transform.InverseTransformPoint(worldPosition) : worldPosition;
    built->transform.localRotation = worldRotation - (parent ? parent->transform.Rotation() : 0.0f);
    return engine.GetWorld().Adopt(std::move(built), parent);
}

} // namespace vx
