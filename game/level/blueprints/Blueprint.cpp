/*
 * Drives a blueprint across the level's grid, taking decisions in fixed steps while it is ready
 * and not moving. A cycle first settles the step that just ended, then looks for an exit or the
 * map's edge, then lets elevators, conveyors and falling act, and last chooses a walk or step of
 * its own. The stages share idle_, which is tested again before the later ones, while ready_ opens
 * and closes the whole cycle. Sound and animation go through helpers that tolerate missing
 * components.
 */
#include "game/level/blueprints/Blueprint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Elevator.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/level/devices/Spark.h"
#include "game/level/interfaces/LevelSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(Blueprint)

const std::string Blueprint::ACTION_BOOLS[13] = {
    "walk",   "fall",    "conveyor", "againstConveyor", "magnetic", "hover", "propeller", "rise",
    "bridge", "explode", "jump",     "launch",          "blast"};

void Blueprint::Describe(TypeBuilder<Blueprint>& t) {
    t.Field("fallSpeed", &Blueprint::fallSpeed)
        .Field("sinkFallSpeed", &Blueprint::sinkFallSpeed)
        .Field("stepSpeed", &Blueprint::stepSpeed)
        .Field("conveyorSpeed", &Blueprint::conveyorSpeed)
        .Field("discardObject", &Blueprint::discardObject)
        .Field("blueprintIndex", &Blueprint::blueprintIndex)
        .Field("waterSplashObject", &Blueprint::waterSplashObject)
        .Field("settleMarkerObject", &Blueprint::settleMarkerObject);
    // The cast picks the overload without arguments; Stall reaches it by this name through Invoke.
    t.Method("SetReady", static_cast<void (Blueprint::*)()>(&Blueprint::SetReady));
    t.Method("OnTouchDown", &Blueprint::OnTouchDown);
    t.Method("SetDiscard", &Blueprint::SetDiscard);
}

void Blueprint::Awake() {
    GridMover::Awake();
    sprite = GetComponent<SpriteRenderer>();
    stateMachine = GetComponent<Animator>();
    soundPlayer = GetComponent<AudioSource>();
    // With ready_ false the decision cycle returns at once, so the blueprint waits until Spawn or
    // SetReady.
    ready_ = idle_ = upgradeIdle_ = false;
}

void Blueprint::Start() {
    CheckFlip();
}

void Blueprint::FixedUpdate() {
    // A blueprint that has left play this frame is gone at the frame's end; it
    // takes no further decisions in the steps before that.
    if (Object().PendingRemoval()) return;
    RunDecisionCycle();
}

void Blueprint::RunDecisionCycle() {
    if (!ready_ || moving) return;
    idle_ = true;
    upgradeIdle_ = true;
    AudioSource* source = soundPlayer.Get();
    // Looping sounds alone are paused; a sound that plays once runs on. An action that continues
    // has to call Play again within this cycle.
    if (source && source->loop) source->Pause();
    CheckSplash();
    FinishActions();
    // Both checks also act when they succeed. The exit comes first, so a blueprint it takes over
    // is not tested against the map's edge and removed.
    if (idle_ && !CheckExit() && !CheckOutOfBounds()) {
        ForcedActions();
        if (CheckDiscard()) {
            DoDiscard();
            return;
        }
        // Read again because a forced action may have claimed this step.
        if (idle_) IdleActions();
        CheckFlip();
    }
    // Paused above and not played again in this step: the action has ended.
    if (source && source->loop && !source->IsPlaying()) source->Stop();
}

void Blueprint::FinishActions() {
    if (!stepping) return;
    if (CheckEndStep(facing)) DoEndStep(facing);
    // Cleared even when CheckEndStep refused, so one step is settled at most once.
    stepping = false;
}

void Blueprint::ForcedActions() {
    if (CheckOnElevator()) DoOnElevator();
    // Riding on is the one path that skips ResetElevator below; each other outcome lets go of the
    // elevator.
    if (CheckElevatorMove()) {
        DoElevatorMove();
        return; // stays on the elevator
    }
    if (CheckOnConveyor()) {
        DoOnConveyor();
        // The belt's own move has priority, and a step up in the facing direction is tried when
        // that move is not possible.
        if (CheckConveyorMove())
            DoConveyorMove();
        else if (CheckStartStep(facing))
            DoStartStep(facing);
    } else if (CheckFall()) {
        DoFall();
    } else {
        // Runs while falling still holds the previous cycle's value, so keep it ahead of the
        // reset.
        CheckLandSound();
        falling = false;
    }
    ResetElevator();
}

void Blueprint::IdleActions() {
    // A copy, so that both directions stay tied to the facing held at the start even if an action
    // changes it.
    const std::string ahead = facing;
    const std::string back = Flip(facing);
    // Stepping up ahead is preferred to turning round, and the blueprint stalls when all four
    // attempts fail.
    if (CheckMove(ahead))
        DoMove(ahead);
    else if (CheckStartStep(ahead))
        DoStartStep(ahead);
    else if (CheckMove(back))
        DoMove(back);
    else if (CheckStartStep(back))
        DoStartStep(back);
    else
        Stall();
}

void Blueprint::Stall() {
    ready_ = false;
    ResetAnimation();
    // Records the same moment that Invoke aims at: at 12 seconds with a stallTime of 0.5 this is
    // 12.5.
    stallEnds_ = GetEngine().GetTime().TimeSinceStart() + stallTime;
    Invoke("SetReady", stallTime);
}

void Blueprint::Spawn() {
    ready_ = idle_ = upgradeIdle_ = true;
    SetAnimatorBool("enter", false);
}

bool Blueprint::CheckExit() {
    for (Exit* exit : GetCellObject<Exit>({})) {
        // The first waiting exit in the cell takes the blueprint; the others are passed over.
        if (!exit->IsWaiting()) continue;
        ready_ = idle_ = upgradeIdle_ = false;
        // This path ends the cycle before ForcedActions could release the elevator, so it is done
        // here.
        ResetElevator();
        SetAnimation("exit");
        enteredExit_ = exit;
        exit->Open(this); // from now on the exit owns the blueprint
        return true;
    }
    return false;
}

bool Blueprint::CheckOutOfBounds() {
    // Without a grid there are no bounds to compare, and the blueprint counts as inside.
    if (!grid) return false;
    const Vec3 p = GridPosition();
    const CellBounds bounds = grid->GetCellBounds();
    // Cells are one unit wide and the map sits at the origin: positions and cell
    // coordinates compare directly.
    const bool outside = p.x >= static_cast<float>(bounds.XMax()) || p.x <= static_cast<float>(bounds.X()) ||
                         p.y >= static_cast<float>(bounds.YMax()) || p.y <= static_cast<float>(bounds.Y());
    if (!outside) return false;
    Generator* generator = level ? level->generator.Get() : nullptr;
    // Comes before CheckFailReset, which would otherwise be asked while the generator still counts
    // this blueprint.
    if (generator) generator->ReduceActiveBlueprints(this);
    const bool failed = level && level->CheckFailReset();
    // The spark goes back only in a monoSpark level that has not just failed; otherwise the
    // out-of-bounds sound plays.
    if (!failed && level && level->monoSpark)
        ReturnSpark();
    else
        PlayManagerSound("blueprintOutOfBounds");
    GetEngine().GetWorld().Remove(&Object());
    return true;
}

void Blueprint::ReturnSpark() {
    Generator* generator = level ? level->generator.Get() : nullptr;
    if (generator && generator->sparkObject) {
        SceneObject* made = generator->sparkObject->Instantiate(GetEngine(), Object().Parent(),
                                                                Object().transform.Position());
        if (Spark* spark = made ? made->GetComponent<Spark>() : nullptr) spark->ReturnToGenerator();
    }
    // The level is told even when no spark could be created.
    if (level) level->ReturnSpark();
}

void Blueprint::SetReady() {
    ready_ = true;
}

void Blueprint::ResetElevator() {
    Elevator* ridden = elevator.Get();
    // Makes repeated calls harmless: the reference is cleared below, so the off sound plays once
    // per ride.
    if (!ridden) return;
    PlayManagerSound("elevatorOff");
    ridden->SetUsed(false);
    elevator.Reset();
}

void Blueprint::ResetAnimation() {
    for (const std::string& name : ACTION_BOOLS)
        SetAnimatorBool(name, false);
}

void Blueprint::SetAnimation(const std::string& name) {
    // Clearing first leaves one action on at a time. "exit" is not in ACTION_BOOLS, so a later
    // reset does not clear it.
    ResetAnimation();
    SetAnimatorBool(name, true);
}

void Blueprint::PlaySound(const std::string& clip) {
    PlaySound(clip, false);
}

void Blueprint::PlaySound(const std::string& clip, bool loop) {
    AudioSource* source = soundPlayer.Get();
    LevelSounds* sounds = level ? level->Sounds() : nullptr;
    if (!source) return;
    // RunDecisionCycle reads this flag to decide whether the sound is paused between actions.
    source->loop = loop;
    // The sound manager holds the clips; without one the source stays silent.
    if (sounds) source->SetClip(sounds->Clip(clip));
    source->Play();
}

void Blueprint::PlayManagerSound(const std::string& clip, float volumeScale) {
    if (LevelSounds* sounds = level ? level->Sounds() : nullptr) sounds->PlaySound(clip, volumeScale);
}

void Blueprint::PlayMenuOverlay(const std::string& clip) {
    if (LevelSounds* sounds = level ? level->Sounds() : nullptr) sounds->PlayMenuSoundOverlay(clip);
}

void Blueprint::SetAnimatorBool(const std::string& name, bool value) {
    if (Animator* animator = stateMachine.Get()) animator->SetBool(name, value);
}

bool Blueprint::GetAnimatorBool(const std::string& name) const {
    const Animator* animator = stateMachine.Get();
    // Without an animator the answer is false, matching the setters, which then do nothing.
    return animator && animator->GetBool(name);
}

void Blueprint::SetAnimatorTrigger(const std::string& name) {
    if (Animator* animator = stateMachine.Get()) animator->SetTrigger(name);
}

void Blueprint::ShowSettleMarker() {
    if (!settleMarkerObject) return;
    // The marker becomes a child of the blueprint, placed at its grid position.
    settleMarker = settleMarkerObject->Instantiate(GetEngine(), &Object(), GridPosition());
}

void Blueprint::HideSettleMarker() {
    if (SceneObject* marker = settleMarker.Get()) GetEngine().GetWorld().Remove(marker);
    settleMarker.Reset(); // a removed marker counts as none from now on
}

} // namespace vx
