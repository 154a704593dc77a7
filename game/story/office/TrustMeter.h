#pragma once
// What the win screen asks of the trust meter (the office's trust display): show
// one character's trust as it is now, and later fill up to that character's
// trust after the win. The meter's component implements this next to its
// Component base; a screen without a meter simply shows none.

#include <string>

namespace vx {

class TrustMeter {
public:
    virtual ~TrustMeter() = default;
    /// Shows `character`'s current trust on the meter, without animation.
    virtual void SetupTrust(const std::string& character) = 0;
    /// Animates the meter up to the character's trust now.
    virtual void UpdateTrust() = 0;
};

} // namespace vx
