#pragma once
// The small walking machine that the generator releases and that must reach an
// exit. The player never steers it: in every simulation step in which it is
// ready and not moving it runs one fixed decision cycle and starts at most one
// move of one cell (or one diagonal cell).
//
// The cycle, once per step (FixedUpdate):
//   1. nothing unless Ready and not moving;
//   2. Idle and UpgradeIdle are set;
//   3. a looping sound on the own source is paused;
//   4. CheckSplash; 5. FinishActions;
//   6. while Idle, unless CheckExit or (then) CheckOutOfBounds:
//      ForcedActions; CheckDiscard → DoDiscard (ends the step);
//      while still Idle, IdleActions; CheckFlip;
//   7. a looping sound that nothing played again this step is stopped.
//
// The basic kind walks the way it faces, steps up ledges one cell high, turns
// at walls, falls where there is no floor, sinks slowly through water and rising
// air, rides conveyors and elevators, and enters a waiting exit in its cell.
// Every other kind changes this only by overriding the check/action pairs below
// (the virtual operations, in their fixed slot order; kinds append their own
// after slot 29).
//
// Conversion by touch and the discard live in BlueprintConversion.cpp; the cell
// decisions (the check/action pairs) in BlueprintActions.cpp.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/grid/GridMover.h"

namespace vx {

class Animator;
class AudioSource;
class Elevator;
class Exit;
class SpriteRenderer;

class Blueprint : public GridMover {
    VX_COMPONENT(Blueprint, GridMover)
public:
    // Scene values, from the kind's template.
    float fallSpeed = 4;        // an ordinary fall, cells per second
    float sinkFallSpeed = 2.5f; // a fall through water or rising air
    float stepSpeed = 1.5f;     // both halves of a step up
    float conveyorSpeed = 3.5f;
    TemplateRef discardObject; // the wreck left by a discard
    int blueprintIndex = -1;   // upgrade index of this kind; picks the wreck's picture
    TemplateRef waterSplashObject;
    TemplateRef settleMarkerObject;

    // The blueprint's own parts, taken on creation.
    Ref<SpriteRenderer> sprite;
    Ref<Animator> stateMachine;
    Ref<AudioSource> soundPlayer;

    // State.
    float stallTime = 0.2f;        // scaled seconds a blueprint with nowhere to go waits; not a scene value
    bool falling = false;          // in a fall, until it finds floor, a conveyor or an elevator
    bool stepping = false;         // in the first half of a step up
    Ref<Elevator> elevator;        // the elevator being ridden
    bool discarding = false;       // the player asked for a discard
    Ref<SceneObject> settleMarker; // shown while the game is paused

    // Properties.
    /// Takes decisions: cleared inside the generator, during a stall and during
    /// actions that last as long as an animation.
    bool Ready() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }
    /// Nothing has claimed the current decision step yet.
    bool Idle() const { return idle_; }
    void SetIdle(bool idle) { idle_ = idle; }
    /// A conversion is allowed now.
    bool UpgradeIdle() const { return upgradeIdle_; }
    void SetUpgradeIdle(bool upgradeIdle) { upgradeIdle_ = upgradeIdle; }

    // Virtual operations, in slot order (2 and 3, GridPosition, are GridMover's).

    /// 1. On creation: the grid object set-up, then the own sprite renderer,
    /// animator and audio source; Ready, Idle and UpgradeIdle cleared.
    void Awake() override;
    /// 4. Completes a step up begun in the previous decision.
    virtual void FinishActions();
    /// 5. What happens to the blueprint whatever it wants: elevators, conveyors, falls.
    virtual void ForcedActions();
    /// 6. What it does by itself: walk, step, turn back, or stall.
    virtual void IdleActions();
    /// 7. Called by the generator when the blueprint has come out.
    virtual void Spawn();
    /// 8. Enters the first waiting exit in the own cell.
    virtual bool CheckExit();
    virtual bool CheckMove(const std::string& direction);      // 9
    virtual void DoMove(const std::string& direction);         // 10
    virtual bool CheckStartStep(const std::string& direction); // 11
    virtual void DoStartStep(const std::string& direction);    // 12
    virtual bool CheckEndStep(const std::string& direction);   // 13
    virtual void DoEndStep(const std::string& direction);      // 14
    virtual bool CheckFall();                                  // 15
    virtual void DoFall();                                     // 16
    virtual bool CheckOnElevator();                            // 17
    virtual void DoOnElevator();                               // 18
    virtual bool CheckElevatorMove();                          // 19
    virtual void DoElevatorMove();                             // 20
    virtual bool CheckOnConveyor();                            // 21
    virtual void DoOnConveyor();                               // 22
    virtual bool CheckConveyorMove();                          // 23
    virtual void DoConveyorMove();                             // 24
    /// 25. Whether the template is of this blueprint's own kind (false for the basic one).
    virtual bool IsCurrentUpgrade(const TemplateRef& upgrade);
    /// 26. Whether to scrap the blueprint now.
    virtual bool CheckDiscard();
    /// 27. The landing sound, if the blueprint was falling.
    virtual void CheckLandSound();
    /// 28. The splash, in the step a falling blueprint reaches the topmost water cell.
    virtual void CheckSplash();
    /// 29. Mirrors the sprite to match facing.
    virtual void CheckFlip();

    // Engine callbacks.
    /// Before the first frame: CheckFlip().
    void Start() override;
    /// Every simulation step: the decision cycle.
    void FixedUpdate() override;

    // Non-virtual operations.
    /// Sets Ready; called by name after stallTime.
    void SetReady();
    /// Gets off the elevator being ridden, if any.
    void ResetElevator();
    /// Leaves the level when outside the level tile map's bounds (the leftmost
    /// column and the bottom row already count as outside).
    bool CheckOutOfBounds();
    /// Sends a new spark from here back to the generator.
    void ReturnSpark();
    /// Clears the thirteen action bools of the animator.
    void ResetAnimation();
    /// ResetAnimation, then the bool `name` set.
    void SetAnimation(const std::string& name);
    /// Plays a clip of the sound manager on the own source.
    void PlaySound(const std::string& clip);
    void PlaySound(const std::string& clip, bool loop);

    // Settle markers (shown while paused).
    void ShowSettleMarker();
    void HideSettleMarker();

    // Conversion and discard (BlueprintConversion.cpp).
    /// A touch: asks for a conversion into the selected upgrade.
    void OnTouchDown();
    /// Converts after the current simulation step (at once while paused).
    Routine UpgradeAfterFixedUpdate();
    /// Replaces this blueprint by one made from the template, carrying on where it is.
    void ChangeBlueprint(const TemplateRef& baseObject);
    /// Takes over the old blueprint's settle marker.
    void UpgradeSettleMarker(const Ref<SceneObject>& newSettleMarker);
    void SetDiscard();
    /// Leaves a wreck, hands the spark back and removes the blueprint.
    void DoDiscard();

    /// The thirteen bools ResetAnimation clears, in order.
    static const std::string ACTION_BOOLS[13];

    static void Describe(TypeBuilder<Blueprint>& t);

protected:
    /// Whether the template's root carries a component of exactly that class (for
    /// the kinds' IsCurrentUpgrade).
    static bool TemplateCarries(const TemplateRef& upgrade, const TypeInfo& kind);
    /// One-shot sounds through the sound manager (nothing without one).
    void PlayManagerSound(const std::string& clip, float volumeScale = 1);
    void PlayMenuOverlay(const std::string& clip);
    void SetAnimatorBool(const std::string& name, bool value);
    bool GetAnimatorBool(const std::string& name) const;
    void SetAnimatorTrigger(const std::string& name);
    /// Starts a stall: not ready until SetReady comes after stallTime.
    void Stall();

private:
    void RunDecisionCycle();

    bool ready_ = false;
    bool idle_ = false;
    bool upgradeIdle_ = false;
    double stallEnds_ = 0;  // scaled time at which the pending SetReady is due
    Ref<Exit> enteredExit_; // the exit that took the blueprint in
};

} // namespace vx
