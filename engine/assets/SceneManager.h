#pragma once
// Scenes by name. A scene file is content/scenes/<name>.json:
//   { "kind": "scene", "version": 1, "objects": [ ...objects... ] }
// (other sources, such as level files, can be added in front of that).
//
// LoadSceneAsync returns at once; the load happens at the end of a later frame,
// where the old scene's objects (all but those kept across loads) are removed and
// the new scene's objects created, with Awake/OnEnable for each; their Start comes
// on the following frame. The returned operation reads Done() from then on. A
// scene that fails to load is reported and the current scene stays.
// References in a scene file are paths starting with a root object's name.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace vx {

class Engine;
class SceneObject;

class SceneLoad {
public:
    const std::string& Name() const { return name_; }
    bool Done() const { return done_; }
    bool Failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string name_;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    /// Finds the JSON of a scene by name, or nothing when this source does not have it.
    /// `file` names the source file for messages.
    using Source =
        std::function<std::optional<Json>(const std::string& name, std::string& file, std::string& error)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string name);
    /// Replaces the scene now (start-up, tools). False, with the errors reported, if it fails.
    bool LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return active_; }
    bool SceneExists(const std::string& name) const;
    void AddSource(Source source) { sources_.push_back(std::move(source)); }

    /// Builds a scene's objects without touching the world: for checks of content.
    bool Validate(const std::string& name, std::vector<std::string>& errors);

    /// End of frame: carries out the requested loads.
    void FinishLoads();

private:
    std::optional<Json> Find(const std::string& name, std::string& file, std::string& error) const;
    bool Build(const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots,
               std::vector<std::string>& errors);

    Engine& engine_;
    std::string active_;
    std::vector<Source> sources_;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
};

} // namespace vx
