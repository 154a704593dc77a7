#pragma once
// Keys pressed at chosen frames of a headless run, for pictures of what a key
// opens: "Escape@120" presses Escape for one frame, frame 120 counted from 0.
// Presses run in frame order; a press whose frame has already passed (a second
// key at the same frame) goes down on the next frame.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Keyboard.h"

namespace vx {

class Backend;
class Engine;

class KeySchedule {
public:
    /// One press: the frame it goes down in, and the key.
    using Press = std::pair<long, Key>;

    /// Reads "NAME@FRAME" entries (a key name of Keyboard::FromName, a frame of 0 or
    /// more); false, and `error` names the first entry that is none (and, for a
    /// name that is no key, lists the names that are).
    bool Parse(const std::vector<std::string>& entries, std::string& error);
    /// The presses read, in frame order.
    const std::vector<Press>& Presses() const { return presses_; }

    /// Runs `frames` frames of the backend, pressing each key in its frame and
    /// letting go after it; presses at or after `frames` never happen.
    void Run(Backend& backend, Engine& engine, long frames) const;

private:
    std::vector<Press> presses_;
};

} // namespace vx
