#pragma once
// A replay: the player's actions on a level, frame by frame.
//   { "test": NAME, "seed": N, "actions": [ { "frame": F, "select": i }, { "frame": F, "touch": [x, y] }, ...
//   ] }
// Actions: "select" (upgrade index), "touch" ([x, y] world point), "deploy"
// (upgrade index), "discard" (true), "command" (command index), "pause" (true),
// "step" (true), "fastForward" (true: held down, false: let go), "zoom" (true),
// "press" (the name of a control on the screen, e.g. "NextButton"). Each is
// applied at the start of its frame, in file order, as touches on the screen: a
// tap is down in that frame and up in the next, so a control acts one frame later.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace vx {

struct ReplayAction {
    long frame = 0;
    std::string kind; // "select", "touch", ...
    Json value;
};

struct Replay {
    std::string test;
    std::uint32_t seed = 1;
    std::vector<ReplayAction> actions; // by frame, then file order

    /// Reads and checks a replay file; nothing, with `error` naming the file and place, when it is wrong.
    static std::optional<Replay> Read(const std::string& path, std::string& error);
    static std::optional<Replay> FromJson(const Json& doc, const std::string& file, std::string& error);
};

} // namespace vx
