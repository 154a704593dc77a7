#pragma once
// The context in which declared fields are read from content JSON and written
// back. A reader knows the place being read ("file: object path: Type.field"),
// collects errors, and defers references to other objects of the same file
// until the whole file has been built.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class AssetLibrary;
class SceneObject;

/// Pending references of one scene or template file, resolved once its objects exist.
class ReferenceScope {
public:
    using Finder = std::function<SceneObject*(std::string_view path)>;
    explicit ReferenceScope(Finder finder) : finder_(std::move(finder)) {}

    /// `assign` receives the object at `path` and returns an error, or "" when it fits.
    void Defer(std::string place, std::string path, std::function<std::string(SceneObject&)> assign);
    /// Resolves every pending reference; unresolved ones become errors.
    void Resolve(std::vector<std::string>& errors);

private:
    struct Pending {
        std::string place, path;
        std::function<std::string(SceneObject&)> assign;
    };
    Finder finder_;
    std::vector<Pending> pending_;
};

class FieldReader {
public:
    FieldReader(AssetLibrary& assets, std::vector<std::string>& errors, ReferenceScope* scope,
                std::string place)
        : assets_(assets), errors_(errors), scope_(scope), place_(std::move(place)) {}

    AssetLibrary& Assets() const { return assets_; }
    const std::string& Place() const { return place_; }
    void Error(std::string_view reason) const { errors_.push_back(place_ + ": " + std::string(reason)); }
    /// Something odd that the reader got past: reported on the engine's log, the value still loads.
    void Warning(std::string_view reason) const;
    /// A reader for a part of this value: an array element ("[2]") or a record field (".text").
    FieldReader Sub(std::string_view suffix) const {
        return {assets_, errors_, scope_, place_ + std::string(suffix)};
    }
    void Defer(std::string path, std::function<std::string(SceneObject&)> assign) const;

private:
    AssetLibrary& assets_;
    std::vector<std::string>& errors_;
    ReferenceScope* scope_;
    std::string place_;
};

class FieldWriter {
public:
    /// `pathOf` names an object relative to the file being written ("" when outside it).
    explicit FieldWriter(std::function<std::string(const SceneObject*)> pathOf = {})
        : pathOf_(std::move(pathOf)) {}
    std::string PathOf(const SceneObject* o) const { return pathOf_ && o ? pathOf_(o) : std::string(); }

private:
    std::function<std::string(const SceneObject*)> pathOf_;
};

} // namespace vx
