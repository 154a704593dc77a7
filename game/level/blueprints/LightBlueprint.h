#pragma once
// The upgrade that neither falls nor sinks in rising air and water: it rises
// through them until the cell above is solid or it has left them, and floats
// sideways in them. Since `rising` is cleared at every decision that does not
// start a rise, the decisions after a rise alternate between the start test and
// the continue test. Leaving the top of an open column of rising air it falls
// back into it and rises again.

#include <string>

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class LightBlueprint : public Blueprint {
    VX_COMPONENT(LightBlueprint, Blueprint)
public:
    float riseSpeed = 1;      // cells per second in rising air
    float waterRiseSpeed = 2; // cells per second in water
    float floatSpeed = 1.5f;  // cells per second sideways
    bool rising = false;      // the last decision started a rise

    // Overrides, in slot order.
    /// 5. A rise that may start now comes first; otherwise the base, then a rise that goes on.
    void ForcedActions() override;
    /// 6. Float ahead, step up, float back, else the base.
    void IdleActions() override;
    /// 15. The base, and not in rising air or water.
    bool CheckFall() override;
    /// 17. The base, unless in water under water.
    bool CheckOnElevator() override;
    /// 25. The template carries a LightBlueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;
    /// 26. The base, and not afloat (in rising air or water with nothing below).
    bool CheckDiscard() override;

    // Added virtual operations, after the base slots.
    virtual bool CheckStartRise();
    virtual bool CheckContinueRise();
    virtual void DoRise();
    virtual bool CheckFloat(const std::string& direction);
    virtual void DoFloat(const std::string& direction);

    static void Describe(TypeBuilder<LightBlueprint>& t);

private:
    bool InUpdraftOrWater() { return CheckUpdraftTile({}) || CheckWaterTile({}); }
    bool UnderWater() { return CheckWaterTile({}) && CheckWaterTile({UP}); }
};

} // namespace vx
