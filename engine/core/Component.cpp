/*
 * Holds the parts of a component that depend on the engine: switching it on and off, its routines
 * and delayed calls, and flags shared by its class. Routines and delayed calls are passed to the
 * engine's scheduler, while activation goes through the world.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace vx {

const TypeInfo& Component::StaticType() {
    static const TypeInfo type = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return type;
}

Component::~Component() {
    // The states are shared and can outlive the component, so each is marked finished and loses
    // its owner pointer. One that is running at this moment is also asked to stop.
    for (auto& state : routines_) {
        state->owner = nullptr;
        state->finished = true;
        if (state->running) state->stopRequested = true;
    }
}

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, but callbacks wait unless the object is live and active. A
    // component that has not awoken goes through the world first, and one that never awoke gets no
    // OnDisable.
    if (!object_ || !object_->live_ || !object_->activeInHierarchy_ || destroyed_) return;
    World& world = object_->GetWorld();
    if (enabled) {
        if (!awoken_) {
            world.ComponentBecameActive(*this);
            return;
        }
        OnEnable();
        world.QueueStart(*this);
    } else if (awoken_) {
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    // On an inactive object nothing starts and the caller receives an empty handle.
    if (!object_ || !object_->ActiveInHierarchy() || destroyed_) return {};
    return GetEngine().GetScheduler().Start(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    GetEngine().GetScheduler().Stop(*this, name);
}
void Component::StopRoutine(const RoutineHandle& handle) {
    GetEngine().GetScheduler().Stop(handle);
}
void Component::StopAllRoutines() {
    GetEngine().GetScheduler().StopAll(*this);
}

void Component::Invoke(std::string_view operation, float seconds) {
    // The name is looked up now, not when the delay ends, so a misspelt operation is reported at
    // the call.
    const MethodInfo* m = Type().FindMethod(operation);
    if (!m || !m->call) {
        GetEngine().Log().Report(Type().name + " on '" + object_->PathName() + "': no operation '" +
                                 std::string(operation) + "' to call by name");
        return;
    }
    GetEngine().GetScheduler().Invoke(*this, *m, seconds);
}

void Component::CancelInvoke(std::string_view operation) {
    GetEngine().GetScheduler().CancelInvoke(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
    return GetEngine().GetScheduler().IsInvoking(*this, operation);
}

bool Component::KeepFirstCopy() {
    World& world = object_->GetWorld();
    // A reference, so the assignment below sets the engine's own flag. On false the object has
    // been handed over for removal, and callers should do no further setup.
    bool& created = ClassFlag("created");
    if (created) {
        world.Remove(object_);
        return false;
    }
    world.KeepAcrossLoads(object_);
    created = true;
    return true;
}

bool& Component::ClassFlag(std::string_view flag) const {
    // Type() is virtual, so the key uses the concrete class, as in "ReverbFilter.created"; classes
    // sharing a base keep separate flags.
    return GetEngine().ClassFlag(Type().name + "." + std::string(flag));
}

} // namespace vx
