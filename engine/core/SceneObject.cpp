/*
 * Implements the tree operations of a scene node: activation, lookup by name, ordering,
 * reparenting and component attachment. Ownership moves between a parent's child list and the
 * world's root list, and an object without a parent uses the latter. Changes to a live object are
 * passed on to World, which activates or deactivates whole subtrees, while a tree still under
 * construction mostly just records its state.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace vx {

SceneObject::SceneObject(World& world, std::string name_) : name(std::move(name_)), world_(world) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::GetEngine() const {
    return world_.GetEngine();
}

// Only the root's flag counts, so reparenting an object can change the answer for its whole
// subtree.
bool SceneObject::Persistent() const {
    const SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->persistent_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // An object without a parent counts as having an active one.
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (!live_) {
        world_.RefreshActive(*this, parentActive);
        return;
    }
    if (!parentActive) return; // nothing changes in the hierarchy
    if (active)
        world_.ActivateSubtree(*this);
    else
        world_.DeactivateSubtree(*this);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty() && o) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty and "." segments stay on the current object, so "A//./B" finds the same child as
        // "A/B". A ".." has no special meaning and is looked up as a name.
        if (head.empty() || head == ".") continue;
        o = o->FindChild(head);
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::PathName() const {
    return parent_ ? parent_->PathName() + "/" + name : name;
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // Reached when the object is in neither list, such as a parentless one not yet added to the
    // roots.
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    int from = SiblingIndex();
    if (from < 0) return;
    // The index is the final position, because the object is taken out before it is inserted:
    // moving A to 2 in A,B,C,D gives B,C,A,D.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // Take ownership out first, or erasing the slot would destroy the object.
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so this also refuses making an object its own parent.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Read the position, rotation and active state before the move, as they are compared or
    // restored under the new parent.
    Vec3 worldPos = transform.Position();
    float worldRot = transform.Rotation();
    bool wasActive = activeInHierarchy_;
    // From here until the push below, self is the sole owner of the object.
    auto self = world_.Detach(*this);
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        world_.roots_.push_back(std::move(self));
    if (keepWorldPosition) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
    }
    bool nowActive = activeSelf_ && (!newParent || newParent->activeInHierarchy_);
    // Moving between two active parents triggers nothing; only a real change of state reaches the
    // subtree.
    if (!live_ || wasActive == nowActive) return;
    if (nowActive)
        world_.ActivateSubtree(*this);
    else
        world_.DeactivateSubtree(*this);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) return nullptr;
    return Attach(type.factory());
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set the owner before World sees the component. On an object that is not live, attaching
    // stops at storing it.
    c->object_ = this;
    components_.push_back(std::move(component));
    if (live_) {
        world_.Register(*c);
        if (activeInHierarchy_) world_.ComponentBecameActive(*c);
    }
    return c;
}

void SceneObject::SendMessage(std::string_view operation, const std::any& argument) {
    // Snapshot: a receiver may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : components_)
        receivers.emplace_back(c.get());
    for (const auto& ref : receivers) {
        // An earlier receiver may have removed this one. Components added during the loop are not
        // called, as they are not in the snapshot.
        Component* c = ref.Get();
        if (!c) continue;
        const MethodInfo* m = c->Type().FindMethod(operation);
        if (!m) continue;
        // When callWith returns false, or no argument was given, the call without an argument is
        // tried instead.
        if (m->callWith && argument.has_value() && m->callWith(*c, argument)) continue;
        if (m->call) m->call(*c);
    }
}

} // namespace vx
