#pragma once
// What level decorations ask of the save data (on the object tagged "GameData"):
// the player's bool options, such as "DisableFlickering". The save data
// implements this next to its Component base; where it is absent every option
// reads as unset.

#include <string>

namespace vx {

class BoolOptions {
public:
    virtual ~BoolOptions() = default;
    /// The bool option of that name; false when it was never set.
    virtual bool GetBoolOption(const std::string& name) const = 0;
};

} // namespace vx
