/*
 * Owns the object trees and decides when components get their callbacks. An object is built
 * detached, then Insert links it in and registers its components; activation calls Awake and
 * OnEnable and queues Start. The update loops pass over components whose Start has not run.
 * Removals asked for through Remove wait for FlushRemovals. Callbacks may change the tree, so
 * activation and the queues work on Refs that are looked up again before use.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace vx {

World::~World() {
    // Tear down without callbacks: the engine is going away.
    for (Component* c : updateList_)
        if (c) c->destroyed_ = true;
    roots_.clear();
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    return Adopt(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<SceneObject> World::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(*this, std::move(name));
}

void World::CollectPreOrder(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.children_)
        CollectPreOrder(*child, out);
}

void World::RefreshActive(SceneObject& object, bool parentActive) {
    object.activeInHierarchy_ = parentActive && object.activeSelf_;
    for (const auto& child : object.children_)
        RefreshActive(*child, object.activeInHierarchy_);
}

// Links the tree in and marks it live but runs no callbacks; callers activate it afterwards.
// Components take their update slots in pre-order, parents before children.
void World::Insert(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    SceneObject* r = root.get();
    r->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        roots_.push_back(std::move(root));
    RefreshActive(*r, !parent || parent->activeInHierarchy_);
    std::vector<SceneObject*> objects;
    CollectPreOrder(*r, objects);
    for (SceneObject* o : objects) {
        o->live_ = true;
        for (const auto& c : o->components_)
            Register(*c);
    }
}

SceneObject* World::Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    if (!root) return nullptr;
    SceneObject* r = root.get();
    Insert(std::move(root), parent);
    // Awake or OnEnable may get the new object removed; the caller then receives null instead of a
    // dangling pointer.
    Ref<SceneObject> ref(r);
    if (r->activeInHierarchy_) ActivateSubtree(*r);
    return ref.Get();
}

// All roots are inserted before any is activated, so an Awake in the first can already find active
// objects of the last by tag.
void World::AdoptAll(std::vector<std::unique_ptr<SceneObject>> roots) {
    std::vector<Ref<SceneObject>> adopted;
    for (auto& r : roots) {
        if (!r) continue;
        adopted.emplace_back(r.get());
        Insert(std::move(r), nullptr);
    }
    for (const auto& ref : adopted)
        if (SceneObject* r = ref.Get(); r && r->activeInHierarchy_) ActivateSubtree(*r);
}

void World::Register(Component& c) {
    c.slot_ = updateList_.size();
    updateList_.push_back(&c);
    ++liveComponents_;
}

// Leaves a hole instead of erasing, so the other slots stay right and a running update loop is not
// shifted. The check makes a second call do nothing, which keeps the live count true.
void World::Unregister(Component& c) {
    if (c.slot_ < updateList_.size() && updateList_[c.slot_] == &c) {
        updateList_[c.slot_] = nullptr;
        --liveComponents_;
    }
}

void World::QueueStart(Component& c) {
    if (c.started_ || c.inStartQueue_) return;
    c.inStartQueue_ = true;
    startQueue_.emplace_back(&c);
}

void World::ComponentBecameActive(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have removed the component or switched its object off; then neither OnEnable
        // nor the queueing of Start follows here.
        if (c.destroyed_ || !c.object_->activeInHierarchy_) return;
    }
    if (c.enabled_) {
        c.OnEnable();
        QueueStart(c);
    }
}

void World::ActivateSubtree(SceneObject& root) {
    // Collected first: Awake and OnEnable may change the hierarchy.
    std::vector<SceneObject*> objects;
    CollectPreOrder(root, objects);
    std::vector<Ref<SceneObject>> refs(objects.begin(), objects.end());
    RefreshActive(root, !root.parent_ || root.parent_->activeInHierarchy_);
    for (const auto& ref : refs) {
        SceneObject* o = ref.Get();
        if (!o || !o->activeInHierarchy_ || o->removing_) continue;
        std::vector<Ref<Component>> comps;
        for (const auto& c : o->components_)
            comps.emplace_back(c.get());
        for (const auto& cref : comps) {
            // Tested before o is used below: if a callback freed the object, its components went
            // with it and o must not be touched.
            Component* c = cref.Get();
            if (c && !c->destroyed_ && o->activeInHierarchy_) ComponentBecameActive(*c);
        }
    }
}

void World::DeactivateSubtree(SceneObject& root) {
    std::vector<SceneObject*> objects;
    CollectPreOrder(root, objects);
    // The old flags tell who really changes: a child that was already off gets no OnDisable when
    // its parent is switched off.
    std::vector<bool> wasActive;
    for (SceneObject* o : objects)
        wasActive.push_back(o->activeInHierarchy_);
    RefreshActive(root, !root.parent_ || root.parent_->activeInHierarchy_);
    std::vector<Ref<SceneObject>> refs(objects.begin(), objects.end());
    for (std::size_t i = 0; i < refs.size(); ++i) {
        SceneObject* o = refs[i].Get();
        if (!o || !wasActive[i] || o->activeInHierarchy_) continue;
        for (const auto& c : o->components_) {
            engine_.GetScheduler().StopAll(*c);
            if (c->awoken_ && c->enabled_) c->OnDisable();
        }
    }
}

std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::Remove(SceneObject* object) {
    if (!object || object->pendingRemoval_) return;
    object->pendingRemoval_ = true;
    removalQueue_.emplace_back(object);
}

void World::Remove(Component* component) {
    if (!component) return;
    componentRemovalQueue_.emplace_back(component);
}

void World::RemoveNow(Component* c) {
    if (!c || c->destroyed_) return;
    SceneObject& o = *c->object_;
    if (o.live_) {
        engine_.GetScheduler().StopAll(*c);
        if (c->awoken_ && c->enabled_ && o.activeInHierarchy_) c->OnDisable();
        if (c->awoken_) c->OnDestroy();
        Unregister(*c);
    }
    c->destroyed_ = true;
    auto it =
        std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void World::RemoveNow(SceneObject* object) {
    if (!object || object->removing_) return;
    std::vector<SceneObject*> objects;
    CollectPreOrder(*object, objects);
    // Marked ahead of the callbacks, so a nested RemoveNow on one of these objects returns at once
    // and an activation skips them.
    for (SceneObject* o : objects)
        o->removing_ = true;
    if (object->live_) {
        // OnDisable for everything that was running, then OnDestroy for everything awake.
        for (SceneObject* o : objects)
            for (const auto& c : o->components_) {
                engine_.GetScheduler().StopAll(*c);
                if (c->awoken_ && c->enabled_ && o->activeInHierarchy_ && !c->destroyed_) c->OnDisable();
            }
        for (SceneObject* o : objects)
            for (const auto& c : o->components_)
                if (c->awoken_ && !c->destroyed_) c->OnDestroy();
        // A pass of its own: the components stay registered until the OnDestroy calls above are
        // over.
        for (SceneObject* o : objects)
            for (const auto& c : o->components_) {
                c->destroyed_ = true;
                Unregister(*c);
            }
    }
    auto owned = Detach(*object); // destroying it frees the whole subtree
}

void World::KeepAcrossLoads(SceneObject* object) {
    if (!object) return;
    // Only roots are looked at when scene objects are cleared, so the mark goes to the topmost
    // parent and keeps its whole tree.
    while (object->parent_)
        object = object->parent_;
    object->persistent_ = true;
}

void World::RemoveSceneObjects() {
    std::vector<Ref<SceneObject>> doomed;
    for (const auto& r : roots_)
        if (!r->persistent_) doomed.emplace_back(r.get());
    for (const auto& ref : doomed)
        RemoveNow(ref.Get());
}

namespace {
// With all null, returns the first match in pre-order. With a list, adds every match and returns
// null, which keeps the search going. An inactive object ends its branch, as everything below it
// is inactive too.
SceneObject* FindTagged(const SceneObject& o, std::string_view tag, std::vector<SceneObject*>* all) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.tag == tag) {
        if (!all) return const_cast<SceneObject*>(&o);
        all->push_back(const_cast<SceneObject*>(&o));
    }
    for (const auto& child : o.Children())
        if (SceneObject* found = FindTagged(*child, tag, all)) return found;
    return nullptr;
}
} // namespace

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& r : roots_)
        if (SceneObject* found = FindTagged(*r, tag, nullptr)) return found;
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& r : roots_)
        FindTagged(*r, tag, &out);
    return out;
}

void World::RunPendingStarts() {
    // Repeats until empty, so components activated by a Start get their own Start in the same
    // call.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        for (const auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when the component is passed over below, so that enabling it later can
            // queue it again.
            c->inStartQueue_ = false;
            if (c->started_ || c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunFixedUpdates() {
    // By index, with the size read each time: a callback may append components and move the
    // vector's storage. Null entries are holes.
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->FixedUpdate();
    }
}

void World::RunUpdates() {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->Update();
    }
}

void World::FlushRemovals() {
    // OnDisable and OnDestroy may queue further removals, so the loop runs until none are left. In
    // each round components go before objects.
    while (!removalQueue_.empty() || !componentRemovalQueue_.empty()) {
        auto components = std::move(componentRemovalQueue_);
        componentRemovalQueue_.clear();
        for (const auto& ref : components)
            RemoveNow(ref.Get());
        auto objects = std::move(removalQueue_);
        removalQueue_.clear();
        for (const auto& ref : objects)
            RemoveNow(ref.Get());
    }
    // Compact the update list once holes pile up.
    if (updateList_.size() > 64 && liveComponents_ < updateList_.size() / 2) {
        // Order is kept and each slot_ rewritten, as Unregister relies on it. With 100 slots this
        // runs at 49 live components but not at 50. Entries shift, so it must not happen during an
        // update loop.
        std::size_t w = 0;
        for (Component* c : updateList_) {
            if (!c) continue;
            c->slot_ = w;
            updateList_[w++] = c;
        }
        updateList_.resize(w);
    }
}

} // namespace vx
