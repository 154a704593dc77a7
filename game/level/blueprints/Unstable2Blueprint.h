#pragma once
// A faulty basic blueprint: it never steps up, walks against every conveyor at
// againstConveyorSpeed, and is drawn mirrored the other way round.

#include <string>

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class Unstable2Blueprint : public Blueprint {
    VX_COMPONENT(Unstable2Blueprint, Blueprint)
public:
    float againstConveyorSpeed = 1; // cells per second

    // Overrides, in slot order.
    /// 11. Always false.
    bool CheckStartStep(const std::string& direction) override;
    /// 22. Faces against the conveyor below; no landing sound.
    void DoOnConveyor() override;
    /// 24. Walks against it.
    void DoConveyorMove() override;
    /// 25. The template carries an Unstable2Blueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;
    /// 26. The base, and no conveyor below.
    bool CheckDiscard() override;
    /// 29. Facing right draws the sprite mirrored, facing left unmirrored.
    void CheckFlip() override;

    static void Describe(TypeBuilder<Unstable2Blueprint>& t);
};

} // namespace vx
