#pragma once
// The blueprint of command mode. The player does not convert it but arms one
// command at a time (SetCommand): jump, launch, blast or turn. It carries the
// command out at its next decision at which the command is possible, through a
// wind-up animation whose end (JumpReady, LaunchReady, BlastReady, TurnReady)
// performs the action; at the first plain decision after that the command
// buttons come back. An armed command that is not possible yet stays armed
// while the blueprint walks on.
//
// Jump: one cell up, breaking the floor below. Launch: two cells forward at
// launchSpeed, breaking the cell behind; towards a wall it cannot climb it
// turns round first (so the blast hits the wall). Blast: breaks the cell ahead
// and recoils one cell back, or, with a wall behind, walks on 0.25 s later.
// Turn: turns round and makes its first move.

#include <string>

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class SecurityBlueprint : public Blueprint {
    VX_COMPONENT(SecurityBlueprint, Blueprint)
public:
    float launchSpeed = 3.5f; // cells per second of jumps, launches and recoils
    bool jumping = false;     // the command is armed and not yet started
    bool launching = false;
    bool blasting = false;
    bool turning = false;
    bool midLaunch = false; // the first cell of a launch is under way

    // Overrides, in slot order.
    /// 4. Gives the buttons back when nothing is armed; the second cell of a launch; the base.
    void FinishActions() override;
    /// 6. Jump, launch, blast or turn when armed and possible; else the base.
    void IdleActions() override;
    /// 7. The base, then the command buttons are usable.
    void Spawn() override;
    /// 25. The template carries a SecurityBlueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;

    // Commands.
    /// 0 arms a jump, 1 a launch, 2 a blast, any other value a turn.
    void SetCommand(int index);
    bool CheckJump();
    void StartJump();
    /// End of the jump wind-up.
    void DoJump();
    bool CheckLaunch();
    void StartLaunch();
    /// End of the launch wind-up (first cell), or FinishActions (second cell).
    void DoLaunch();
    bool CheckBlast() const { return blasting; }
    void StartBlast();
    /// End of the blast wind-up.
    void DoBlast();
    /// 0.25 s after a blast without recoil (by name).
    void EndBlast();
    bool CheckTurn();
    void StartTurn();
    /// End of the turn animation.
    void DoTurn();
    /// Breaks the breakable tile and grid objects in cell [direction]; the sound says
    /// whether an effect was made.
    void BlastBreak(const std::string& direction);

    static void Describe(TypeBuilder<SecurityBlueprint>& t);

private:
    void EnableCommands();
    void Occupy(bool keepReady);
};

} // namespace vx
