#pragma once
// Builds scene objects from their JSON description, detached from the world,
// for scene files and templates alike:
//
//   { "name": "Generator", "tag": "", "layer": 0, "active": true,
//     "position": [x, y(, z)], "rotation": degrees, "scale": [sx, sy],
//     "components": [ { "type": "Generator", "enabled": true, "maxWalking": 4, ... } ],
//     "children": [ ... ] }
//
// or an embedded template, with field overrides by object path and class:
//
//   { "template": "prefabs/Spark", "name": "Spark", "position": [0, 1],
//     "overrides": { "": { "Spark": { "speed": 3 } }, "Glow": { "SpriteRenderer": { "color": "#FFD080" } } },
//     "components": [ ... ], "children": [ ... ] }
//
// Every problem becomes an error naming the file, the object path and the field.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/TypeInfo.h"

namespace vx {

class Engine;
class SceneObject;

class ObjectBuilder {
public:
    ObjectBuilder(Engine& engine, std::string file, std::vector<std::string>& errors, int depth = 0)
        : engine_(engine), file_(std::move(file)), errors_(errors), depth_(depth) {}

    /// One object and its children; references are deferred into `scope`.
    std::unique_ptr<SceneObject> Build(const Json& description, ReferenceScope& scope,
                                       const std::string& parentPath);

private:
    std::unique_ptr<SceneObject> FromTemplate(const Json& description, const std::string& place);
    void ReadProperties(SceneObject& object, const Json& description, const std::string& place);
    void AddComponent(SceneObject& object, const Json& description, ReferenceScope& scope,
                      const std::string& place);
    void ApplyOverrides(SceneObject& root, const Json& overrides, ReferenceScope& scope,
                        const std::string& place);
    void Error(const std::string& place, const std::string& reason) {
        errors_.push_back(file_ + ": " + place + ": " + reason);
    }

    Engine& engine_;
    std::string file_;
    std::vector<std::string>& errors_;
    int depth_;
};

} // namespace vx
