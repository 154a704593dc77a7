#pragma once
// The scene graph: root objects of the active scene and of the objects kept
// across scene loads, the lifecycle of their components, and removal.
//
// Removal is deferred by default: Remove marks the object and it is taken away
// at the end of the frame (it stays usable until then); RemoveNow takes it away
// at once. Either way its children and components go with it (OnDisable, then
// OnDestroy), together with their routines; pending delayed calls to them are
// dropped because their references read as none.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace vx {

class Engine;
class Component;

class World {
public:
    explicit World(Engine& engine) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& GetEngine() const { return engine_; }

    /// A new, empty, active object below `parent` (nullptr: a root of the active scene).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// An object that is not yet part of the world: the loaders build whole trees
    /// this way, set their fields, then hand them over with Adopt.
    std::unique_ptr<SceneObject> CreateDetached(std::string name);
    /// Puts a detached tree below `parent` (or at the root) and runs Awake/OnEnable
    /// for it in hierarchy order. Returns the adopted root.
    SceneObject* Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr);
    /// Adopts several roots at once: all of them are in place before the first Awake.
    void AdoptAll(std::vector<std::unique_ptr<SceneObject>> roots);

    void Remove(SceneObject* object);
    void RemoveNow(SceneObject* object);
    void Remove(Component* component);
    void RemoveNow(Component* component);

    /// Keeps the object's root across scene loads.
    void KeepAcrossLoads(SceneObject* object);
    /// Removes at once every root that is not kept across loads (scene change).
    void RemoveSceneObjects();

    /// First active object with that tag, in hierarchy order.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T> T* FindComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    std::size_t ComponentCount() const { return liveComponents_; }

    // Driven by the engine's frame loop.
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void FlushRemovals();

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void ComponentBecameActive(Component& component);
    void ActivateSubtree(SceneObject& root);
    void DeactivateSubtree(SceneObject& root);
    void RefreshActive(SceneObject& object, bool parentActive);
    void Insert(std::unique_ptr<SceneObject> root, SceneObject* parent);
    static void CollectPreOrder(SceneObject& root, std::vector<SceneObject*>& out);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);

    Engine& engine_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> updateList_; // null where a component was removed
    std::size_t liveComponents_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> removalQueue_;
    std::vector<Ref<Component>> componentRemovalQueue_;
};

template <class T> T* World::FindComponent(bool includeInactive) const {
    for (const auto& root : roots_)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> World::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : roots_) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

} // namespace vx
