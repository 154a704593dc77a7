#pragma once
// A stored scene-object template (prefab): a content file
//   { "kind": "template", "version": 1, "root": { ...object... } }
// from which objects are created at run time below a given parent. References
// inside a template are paths from its root ("" is the root itself).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace vx {

class AssetLibrary;
class Engine;
class SceneObject;

class Template {
public:
    static std::shared_ptr<const Template> LoadAsset(AssetLibrary& assets, const std::string& path,
                                                     std::string& error);

    const std::string& Path() const { return path_; }
    const Json& Root() const { return root_; }

    /// Builds a detached copy with its internal references resolved; errors are collected.
    std::unique_ptr<SceneObject> Build(Engine& engine, std::vector<std::string>& errors, int depth = 0) const;
    /// Creates a copy below `parent` (nullptr: at the scene root), at the template's
    /// own local position. Returns nullptr, reporting why, if the template is faulty.
    SceneObject* Instantiate(Engine& engine, SceneObject* parent) const;
    /// The same, placed at a world position and rotation.
    SceneObject* Instantiate(Engine& engine, SceneObject* parent, Vec3 worldPosition,
                             float worldRotation = 0) const;

private:
    std::string path_;
    Json root_;
};

using TemplateRef = std::shared_ptr<const Template>;

} // namespace vx
