#pragma once
// A behaviour attached to a scene object.
//
// Lifecycle, in the order the engine calls it:
//   Awake       once, when the component exists and its object is active in the
//               hierarchy (at once on creation, or when the object first becomes
//               active). For components created together from a scene or a
//               template, every object of that file exists before the first Awake.
//   OnEnable    after Awake, and each time the component or its object becomes
//               enabled/active again.
//   Start       once, before the first FixedUpdate or Update. Pending starts run
//               before each simulation step and before the per-frame updates, so a
//               component created during a step starts before the next step.
//   FixedUpdate every simulation step.
//   Update      every frame.
//   OnDisable   when the component or its object stops being enabled/active, and
//               before OnDestroy.
//   OnDestroy   when the component or its object is removed.
// Disabled components and components of inactive objects get no Start, Update or
// FixedUpdate. Routines stop when the object becomes inactive; delayed calls do not.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace vx {

class SceneObject;
class Engine;

/// Declares a component class's run-time type. Put it first in the class body;
/// define the type with VX_REGISTER_COMPONENT in the class's .cpp file.
#define VX_COMPONENT(Class, Base)                                                                            \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static const ::vx::TypeInfo& StaticType();                                                               \
    const ::vx::TypeInfo& Type() const override {                                                            \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:

class Component : public Trackable {
public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    SceneObject& Object() const { return *object_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and the object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Timed routines.
    RoutineHandle StartRoutine(std::string name, Routine routine);
    RoutineHandle StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by operation name (scaled time).
    void Invoke(std::string_view operation, float seconds);
    void CancelInvoke(std::string_view operation = {});
    bool IsInvoking(std::string_view operation) const;

    /// A flag shared by every instance of this component's class within one engine
    /// (the "created" flags of persistent objects). Starts false.
    bool& ClassFlag(std::string_view flag) const;
    /// The rule of the objects that live for the whole run: the first copy of this
    /// class keeps its object across scene loads and sets the class's "created" flag;
    /// a later copy (one that came with another scene) removes its object. True for
    /// the copy that stays.
    bool KeepFirstCopy();

private:
    friend class World;
    friend class Scheduler;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool inStartQueue_ = false;
    std::size_t slot_ = 0; // index in the world's update list
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

} // namespace vx

#include "engine/core/SceneObject.h"

namespace vx {
template <class T> T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
} // namespace vx
