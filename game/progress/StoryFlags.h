#pragma once
// The one rule by which a story piece (a dialogue trigger, a cutscene, a
// cutscene's step) decides from the save whether it may play: its required
// flag set (when it names one), its own record flag not yet set, and its
// cancel flag not set. Without a save nothing counts as set.

#include <string>

#include "game/progress/SaveData.h"

namespace vx {

inline bool StoryFlagsAllow(const SaveData* save, const std::string& requiredFlag, const std::string& saveFlag,
                            const std::string& cancelFlag = "") {
    auto set = [save](const std::string& flag) { return save && save->CheckFlag(flag); };
    if (!requiredFlag.empty() && !set(requiredFlag)) return false;
    if (!saveFlag.empty() && set(saveFlag)) return false;
    if (!cancelFlag.empty() && set(cancelFlag)) return false;
    return true;
}

} // namespace vx
