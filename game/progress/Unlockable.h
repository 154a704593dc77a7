#pragma once
// One unlock rule: what it locks (type and name, and for modes, zones and
// difficulty groups the scene they belong to) and the progress that opens it:
// a security level, a story flag, or one character's trust in percent.

#include <optional>
#include <string>

namespace vx {

struct Unlockable {
    static constexpr int MODE = 0;
    static constexpr int ZONE = 1;
    static constexpr int DIFFICULTY = 2;
    static constexpr int QUESTION = 3;
    static constexpr int CHARACTER = 4;
    static constexpr int VARIANT = 5;

    int requirement = 0;
    std::string flagRequirement;
    bool trustUnlock = false;
    int type = MODE;
    std::string character;
    std::string name;
    std::optional<std::string> scene;
    bool hiddenUnlock = false;

    /// A security rule (trustNotSec false) or a trust rule (true).
    Unlockable(int required, bool trustNotSec, int lockType, std::string presenter, std::string lockedName,
               std::optional<std::string> lockScene = std::nullopt, bool hidden = false)
        : requirement(required), trustUnlock(trustNotSec), type(lockType), character(std::move(presenter)),
          name(std::move(lockedName)), scene(std::move(lockScene)), hiddenUnlock(hidden) {}
    /// A flag rule; flag rules are always hidden from the win screen.
    Unlockable(std::string flag, int lockType, std::string presenter, std::string lockedName,
               std::optional<std::string> lockScene = std::nullopt)
        : flagRequirement(std::move(flag)), type(lockType), character(std::move(presenter)),
          name(std::move(lockedName)), scene(std::move(lockScene)), hiddenUnlock(true) {}
};

} // namespace vx
