#pragma once
// Small callback classes attached to states of an animation controller by class
// name. When an animator leaves a state, it calls every callback attached to that
// state, in the order the controller lists them. A callback class is shared by
// every animator that uses the controller, so it holds no data of its own.
//
//   class DoorOpened : public vx::StateCallback {
//   public:
//       void OnStateExit(vx::Animator& animator, const vx::AnimatorStateInfo& state, int layer) const
//       override {
//           if (auto* door = animator.Object().GetComponentInParent<Door>()) door->Opened();
//       }
//   };
//   // DoorOpened.cpp:
//   VX_REGISTER_STATE_CALLBACK(DoorOpened)
//
// and in the controller:  { "name": "Opening", ..., "callbacks": ["DoorOpened"] }

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Animator;

/// The state being left, as it was at that moment.
struct AnimatorStateInfo {
    std::string name;
    int index = -1;            // in the controller's list of states
    double normalizedTime = 0; // clip time / clip length (1 = one play through)
    double lengthSeconds = 0;  // clip length at speed 1
    float speed = 1;           // the state's own speed
};

class StateCallback {
public:
    virtual ~StateCallback() = default;
    /// The animator has left the state this callback is attached to; it is already
    /// in the next state. `layerIndex` is always 0 (animators have one layer).
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const = 0;
};

/// Callback classes by name. Filled during static initialisation by
/// VX_REGISTER_STATE_CALLBACK and read-only afterwards.
class StateCallbackRegistry {
public:
    using Factory = std::function<std::shared_ptr<const StateCallback>()>;

    static StateCallbackRegistry& Instance();
    /// False (and nothing added) when the name is taken.
    bool Add(std::string name, Factory factory);
    /// A new instance of the named class, or nullptr for an unknown name.
    std::shared_ptr<const StateCallback> Create(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Factory>> factories_;
};

} // namespace vx

#define VX_REGISTER_STATE_CALLBACK(Class)                                                                    \
    namespace {                                                                                              \
    [[maybe_unused]] const bool vxStateCallbackRegistered##Class =                                           \
        ::vx::StateCallbackRegistry::Instance().Add(#Class, [] { return std::make_shared<const Class>(); }); \
    }
