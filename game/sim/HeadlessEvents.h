#pragma once
// What a headless run of the game shows, as one JSON line per event on an
// output stream, for scripts and tests that drive menus:
//   {"event": "scene", "frame": 0, "scene": "Title"}            each scene that becomes active
//   {"event": "dialogue", "frame": 212, "speaker": "Z", "text": "…"}  each line a dialogue box shows
// A line counts as shown once its box has opened (its text is on the screen).

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace vx {

class DialogueBox;
class Engine;

class HeadlessEvents {
public:
    explicit HeadlessEvents(std::ostream& out) : out_(out) {}
    /// After each frame: writes what changed since the last one.
    void AfterFrame(Engine& engine, long frame);

private:
    std::ostream& out_;
    std::string scene_;
    bool first_ = true;
    std::vector<std::pair<Ref<DialogueBox>, std::string>> shown_; // the last line written per box
};

} // namespace vx
