/*
 * Runs a state machine whose states are sprite clips. Advance spends the frame's time: it asks
 * NextTransition for the earliest transition in reach, lets Take switch state and call the exit
 * callbacks, and repeats with the time left, then ShowFrame sets the sprite. `controller` can be
 * assigned directly, so `playing_` records which controller the values and state belong to; when
 * the two differ, the setters and Advance restart first, while the const getters answer with
 * defaults or skip the old state.
 */
#include "engine/world/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/world/AnimationSystem.h"
#include "engine/world/ClipFrame.h"
#include "engine/world/SpriteTarget.h"

namespace vx {

VX_REGISTER_COMPONENT(Animator)

namespace {
// Clip times are compared with this much slack (seconds), so that 25 frames of
// 0.02 s reach 0.5 s although their sum comes out a hair short in floating point.
constexpr double TIME_SLACK = 1e-5;
// Transitions one update may take; more means a loop of instant transitions.
constexpr int MAX_TRANSITIONS_PER_UPDATE = 16;
} // namespace

void Animator::Awake() {
    // Parameters set while the object was still inactive are kept.
    if (playing_ != controller)
        Restart();
    else
        ShowFrame();
}

void Animator::OnEnable() {
    AnimationSystem::Of(GetEngine()).Add(this);
}

void Animator::OnDisable() {
    // Looks the system up without Of, so that disabling never installs it.
    if (auto* system = GetEngine().FindSystem<AnimationSystem>()) system->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    Restart();
}

void Animator::Restart() {
    playing_ = controller;
    values_.clear();
    state_ = -1;
    clipTime_ = 0;
    // Forgetting the shown frame makes ShowFrame set the sprite again, even if state and frame
    // numbers match the old ones.
    shownState_ = shownFrame_ = -1;
    if (!playing_) return;
    // One value per parameter, in the controller's order, so that FindParameter's index fits both
    // lists. Triggers start unset whatever their default says.
    for (const auto& p : playing_->Parameters())
        values_.push_back(p.type == Controller::ParameterType::BOOL && p.defaultValue);
    if (!playing_->States().empty()) state_ = playing_->DefaultState();
    ShowFrame();
}

// Parameters --------------------------------------------------------------------------------------

void Animator::SetBool(std::string_view name, bool value) {
    if (playing_ != controller) Restart();
    if (!playing_) return;
    int p = playing_->FindParameter(name);
    if (p >= 0 && playing_->Parameters()[p].type == Controller::ParameterType::BOOL) values_[p] = value;
}

bool Animator::GetBool(std::string_view name) const {
    if (!controller) return false;
    int p = controller->FindParameter(name);
    if (p < 0 || controller->Parameters()[p].type != Controller::ParameterType::BOOL) return false;
    // Before the pending restart, `values_` still belongs to the old controller, so the new one's
    // default is returned.
    return playing_ == controller ? values_[p] != 0 : controller->Parameters()[p].defaultValue;
}

void Animator::SetTrigger(std::string_view name) {
    if (playing_ != controller) Restart();
    if (!playing_) return;
    int p = playing_->FindParameter(name);
    if (p >= 0 && playing_->Parameters()[p].type == Controller::ParameterType::TRIGGER) values_[p] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    // No restart is needed here: a controller that has not started yet has no trigger set.
    if (playing_ != controller || !playing_) return;
    int p = playing_->FindParameter(name);
    if (p >= 0 && playing_->Parameters()[p].type == Controller::ParameterType::TRIGGER) values_[p] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    if (playing_ != controller || !playing_) return false;
    int p = playing_->FindParameter(name);
    return p >= 0 && playing_->Parameters()[p].type == Controller::ParameterType::TRIGGER && values_[p] != 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

// State -------------------------------------------------------------------------------------------

const AnimatorController::State* Animator::Current() const {
    if (!playing_ || state_ < 0) return nullptr;
    return &playing_->States()[static_cast<std::size_t>(state_)];
}

const std::string& Animator::CurrentStateName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string NONE;
    const Controller::State* s = playing_ == controller ? Current() : nullptr;
    if (!s && controller && !controller->States().empty())
        return controller->States()[controller->DefaultState()].name;
    return s ? s->name : NONE;
}

double Animator::NormalizedTime() const {
    const Controller::State* s = Current();
    if (!s || playing_ != controller) return 0;
    double length = s->LengthSeconds();
    // An empty clip counts as played through. The time is not wrapped, so a looping clip goes past
    // 1.
    return length > 0 ? clipTime_ / length : 1.0;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    AnimatorStateInfo info;
    if (const Controller::State* s = Current()) {
        info.name = s->name;
        info.index = state_;
        info.lengthSeconds = s->LengthSeconds();
        info.normalizedTime = info.lengthSeconds > 0 ? clipTime_ / info.lengthSeconds : 1.0;
        info.speed = s->speed;
    }
    return info;
}

// Playback ----------------------------------------------------------------------------------------

void Animator::Advance(double seconds) {
    if (playing_ != controller) Restart();
    if (!Current()) return;
    double machine = seconds * speed; // seconds of machine time still to spend
    // Written as a negation so that NaN is turned away along with zero and negative time.
    if (!(machine > 0)) return;
    for (int taken = 0;; ++taken) {
        const double rate = Current()->speed; // clip seconds per machine second
        double at = 0;
        // Once the limit is reached no further transition is sought; the remaining time goes into
        // the current state and the loop ends.
        const Controller::Transition* t =
            taken < MAX_TRANSITIONS_PER_UPDATE ? NextTransition(machine * rate, at) : nullptr;
        if (!t) {
            clipTime_ += machine * rate;
            break;
        }
        // Only the time up to the transition is used. At rate 2, going from clip time 0.3 to 0.5
        // costs 0.1 s, so 0.25 s leaves 0.15 s for the next state. The max is needed because the
        // slack lets a transition fire slightly beyond the time available. At rate 0 nothing is
        // deducted.
        if (rate > 0) machine = std::max(0.0, machine - (at - clipTime_) / rate);
        clipTime_ = at;
        // Return at once: the animator may no longer exist, so no member may be touched.
        if (!Take(*t)) return;
    }
    ShowFrame();
}

bool Animator::ConditionsHold(const Controller::Transition& t) const {
    for (const auto& c : t.conditions)
        if ((values_[static_cast<std::size_t>(c.parameter)] != 0) != c.value) return false;
    return true;
}

bool Animator::Eligible(const Controller::Transition& t) const {
    if (t.from == Controller::ANY_STATE) {
        // Without this, a transition from any state would re-enter its own target for as long as
        // its conditions held.
        if (t.to == state_ && !t.toSelf) return false;
    } else if (t.from != state_) {
        return false;
    }
    return ConditionsHold(t);
}

const AnimatorController::Transition* Animator::NextTransition(double clipAdvance, double& atClipTime) const {
    const double reach = clipTime_ + clipAdvance + TIME_SLACK;
    const double length = Current()->LengthSeconds();
    const Controller::Transition* best = nullptr;
    double bestAt = std::numeric_limits<double>::infinity();
    for (const auto& t : playing_->Transitions()) {
        if (!Eligible(t)) continue;
        // Exit time is a share of the clip: 0.75 of a 0.8 s clip is 0.6 s. If the clip is already
        // at 0.7 s, the transition fires there, as time never runs back.
        double when = t.hasExitTime ? std::max(clipTime_, t.exitTime * length) : clipTime_;
        if (when > reach || when >= bestAt) continue; // earliest wins; on a tie, the first listed
        best = &t;
        bestAt = when;
    }
    atClipTime = bestAt;
    return best;
}

bool Animator::Take(const Controller::Transition& t) {
    // Taken before the switch, since the callbacks are told about the state being left.
    const AnimatorStateInfo left = CurrentStateInfo();
    const std::shared_ptr<const Controller> keep = playing_; // a callback may replace the controller
    const auto& callbacks = keep->States()[static_cast<std::size_t>(state_)].callbacks;
    // Triggers are used up by the transition that tests them; bool parameters keep their values.
    // Clearing them before the callbacks preserves a trigger that a callback sets.
    for (const auto& c : t.conditions)
        if (keep->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
            Controller::ParameterType::TRIGGER)
            values_[static_cast<std::size_t>(c.parameter)] = 0;
    // The switch comes before the callbacks, so one that queries the animator already sees the new
    // state.
    state_ = t.to;
    clipTime_ = 0;

    Ref<Animator> self(this);
    for (const auto& callback : callbacks) {
        callback->OnStateExit(*this, left, 0);
        if (!self) return false; // the callback removed the object
    }
    // A false result makes Advance drop the time left over.
    return playing_ == keep && controller == keep && IsActiveAndEnabled();
}

void Animator::ShowFrame() {
    const Controller::State* s = Current();
    if (!s || s->frames.empty()) return;
    // The slack keeps rounding from holding back a frame: at 10 fps, clip time 0.299999 gives
    // 3.00009 instead of 2.99999.
    const int frame =
        static_cast<int>(ClipFrame((clipTime_ + TIME_SLACK) * s->fps, s->frames.size(), s->loop));
    if (state_ == shownState_ && frame == shownFrame_) return;
    if (!target_) target_ = Object().GetComponent<SpriteTarget>();
    SpriteTarget* target = target_.Get();
    // Leaves the shown frame unrecorded, so a later call tries again once there is a target.
    if (!target) return;
    target->SetSprite(s->frames[static_cast<std::size_t>(frame)]);
    shownState_ = state_;
    shownFrame_ = frame;
}

} // namespace vx
