#pragma once
// A node of the scene hierarchy: name, tag, layer, activation, children,
// transform and an ordered list of components.
//
// Objects own their children and their components. Create objects through the
// World (or by instantiating a template) and remove them with World::Remove;
// hold them across frames only as Ref<SceneObject>.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vx {

class Component;
class World;
class Engine;
class TypeInfo;

class SceneObject : public Trackable {
public:
    static constexpr int UI_LAYER = 5;

    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag;
    int layer = 0;
    Transform transform{*this};

    // Activation.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject* Child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    SceneObject* FindChild(std::string_view childName) const;
    /// Follows a "/"-separated path of child names; "" is this object.
    SceneObject* FindPath(std::string_view path) const;
    /// Moves the object below another parent (nullptr: to the root of its scene),
    /// keeping its world position unless told otherwise.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Path of names from the root, "A/B/C".
    std::string PathName() const;

    // Components.
    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// This object first, then its parents upwards (active objects only unless asked).
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    /// This object first, then its descendants in depth-first pre-order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Calls the operation of that name on every component of this object that
    /// declares one: with `argument` where the operation takes one of its type,
    /// without it where the operation takes none. Others ignore the message.
    void SendMessage(std::string_view operation, const std::any& argument = {});

    World& GetWorld() const { return world_; }
    Engine& GetEngine() const;
    bool PendingRemoval() const { return pendingRemoval_; }
    /// True for the objects kept across scene loads (and their descendants).
    bool Persistent() const;

private:
    friend class World;
    friend class ObjectBuilder;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    Component* Attach(std::unique_ptr<Component> component);

    World& world_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingRemoval_ = false;
    bool persistent_ = false; // set on roots kept across scene loads
    bool live_ = false;       // part of the world (not a tree under construction)
    bool removing_ = false;   // RemoveNow is under way
};

template <class T> T* SceneObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

} // namespace vx
