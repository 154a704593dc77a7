#pragma once
// Plays an AnimatorController on its scene object: keeps the parameters and the
// current state, follows the transitions, calls the callbacks of each state it
// leaves, and shows the current frame on the object's SpriteTarget (a sprite
// renderer or a UI image).
//
// It advances once per frame, in the animation phase, by the frame's scaled time
// (or its real time, with unscaledTime) × speed. Everything is decided on the
// machine's own clock, so timing is exact: a clip of n frames at r fps lasts
// n / r seconds, and a transition by exit time happens in the update in which
// that time is reached, the time left over carrying into the next state.
// While the machine's clock stands still (paused on scaled time, or speed 0)
// nothing happens at all, not even transitions whose conditions hold.
//
// Parameters are found by name; a name the controller does not have is ignored
// (game code may set parameters that some of its machines do not use).
// State and parameters are kept while the object is inactive.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/world/AnimatorController.h"
#include "engine/world/StateCallback.h"

namespace vx {

class SpriteTarget;

class Animator : public Component {
    VX_COMPONENT(Animator, Component)
public:
    // Fields.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;           // playback speed of the whole machine
    bool unscaledTime = false; // advance on real time instead of scaled time

    // Lifecycle.
    /// Enters the default state (unless already started) and shows its first frame.
    void Awake() override;
    /// Takes part in the animation phase while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // Parameters.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Playback.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    bool UnscaledTime() const { return unscaledTime; }
    void SetUnscaledTime(bool value) { unscaledTime = value; }
    /// Replaces the controller and starts it afresh (default state, default parameters).
    void SetController(std::shared_ptr<const AnimatorController> value);

    // State.
    /// The current state's name ("" without a controller).
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    /// Clip time / clip length of the current state (1 = played through once).
    double NormalizedTime() const;
    AnimatorStateInfo CurrentStateInfo() const;

    /// Advances the machine by `seconds` of its clock (before `speed`); the
    /// animation phase calls it with the frame's scaled or real time.
    void Advance(double seconds);

    static void Describe(TypeBuilder<Animator>& t) {
        t.Field("controller", &Animator::controller);
        t.Field("speed", &Animator::speed);
        t.Field("unscaledTime", &Animator::unscaledTime);
    }

private:
    using Controller = AnimatorController;

    void Restart();
    const Controller::State* Current() const;
    bool ConditionsHold(const Controller::Transition& t) const;
    bool Eligible(const Controller::Transition& t) const;
    /// The first transition to fire within `clipAdvance` of clip time, and when.
    const Controller::Transition* NextTransition(double clipAdvance, double& atClipTime) const;
    /// Switches state; false when a callback removed or disabled this animator.
    bool Take(const Controller::Transition& t);
    void ShowFrame();

    std::shared_ptr<const Controller> playing_; // what the run-time state below belongs to
    std::vector<char> values_;                  // per parameter: bool value or trigger set
    int state_ = -1;
    double clipTime_ = 0; // seconds into the current state's clip
    int shownState_ = -1, shownFrame_ = -1;
    Ref<SpriteTarget> target_;
};

} // namespace vx
