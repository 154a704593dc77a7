/*
 * Turns text entries into taps ordered by frame and plays them into a run together with scheduled
 * keys. Both parsers split off the frame in the same way and insert through Add, so named controls
 * and points share one list. Run steps the backend one frame at a time: it sets the touches and
 * the key, runs the frame, clears them and calls the observer. A tap spans two frames, carried
 * from one to the next in a list of fingers to lift.
 */
#include "engine/platform/headless/TouchSchedule.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/headless/KeySchedule.h"

namespace vx {

namespace {
/// "…@FRAME": the part before the last '@' and a frame of 0 or more; false when it is none.
bool SplitFrame(const std::string& entry, std::string& head, long& frame) {
    const auto at = entry.rfind('@');
    // An '@' at the very start leaves no name or point before it, so "@40" is refused.
    if (at == std::string::npos || at == 0) return false;
    const char* first = entry.data() + at + 1;
    const char* last = entry.data() + entry.size();
    const auto [end, ec] = std::from_chars(first, last, frame);
    if (ec != std::errc() || end != last || first == last || frame < 0) return false;
    head = entry.substr(0, at);
    return true;
}

bool ReadCoordinate(std::string_view text, float& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Leftover characters, as in "12px", and negative values are refused; NaN fails the comparison
    // too.
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
} // namespace

void TouchSchedule::Add(Tap tap) {
    // Stable by frame: entries of one frame keep the order they were given in.
    auto pos = std::upper_bound(taps_.begin(), taps_.end(), tap.frame,
                                [](long frame, const Tap& t) { return frame < t.frame; });
    taps_.insert(pos, std::move(tap));
}

bool TouchSchedule::ParsePresses(const std::vector<std::string>& entries, std::string& error) {
    for (const std::string& entry : entries) {
        Tap tap;
        if (!SplitFrame(entry, tap.control, tap.frame)) {
            error = "a press is NAME@FRAME (such as PlayButton@60), not \"" + entry + "\"";
            return false;
        }
        Add(std::move(tap));
    }
    return true;
}

bool TouchSchedule::ParseTaps(const std::vector<std::string>& entries, std::string& error) {
    for (const std::string& entry : entries) {
        Tap tap;
        std::string point;
        // Without a valid frame, comma is npos and the test below stops before anything is sliced.
        // For "960,540@60" the point is "960,540" and comma is 3, which gives x 960 and y 540. A
        // second comma would stay in the y text and make it fail.
        const auto comma = SplitFrame(entry, point, tap.frame) ? point.find(',') : std::string::npos;
        if (comma == std::string::npos ||
            !ReadCoordinate(std::string_view(point).substr(0, comma), tap.at.x) ||
            !ReadCoordinate(std::string_view(point).substr(comma + 1), tap.at.y)) {
            error = "a tap is X,Y@FRAME in screen pixels (such as 960,540@60), not \"" + entry + "\"";
            return false;
        }
        Add(std::move(tap));
    }
    return true;
}

const TouchSchedule::Tap* TouchSchedule::PastTheEnd(long frames) const {
    // The list is in frame order, so the first match is the earliest. Frames count from 0: a run
    // of 60 ends with frame 59, so a tap at 60 is past it.
    for (const Tap& tap : taps_)
        if (tap.frame >= frames) return &tap;
    return nullptr;
}

std::string TouchSchedule::Shown(const Tap& tap) {
    if (!tap.control.empty()) return tap.control + "@" + std::to_string(tap.frame);
    char point[64];
    // The %g format drops trailing zeros, so 960.0 is shown as 960 and 540.5 stays 540.5.
    std::snprintf(point, sizeof point, "%g,%g", tap.at.x, tap.at.y);
    return point + std::string("@") + std::to_string(tap.frame);
}

bool TouchSchedule::Run(Backend& backend, Engine& engine, long frames, const KeySchedule& keys,
                        const Finder& find, const Observer& observe, std::string& error) const {
    Keyboard* keyboard = engine.Get<Keyboard>();
    if (!keyboard) keyboard = engine.Provide<Keyboard>(std::make_unique<Keyboard>());
    Input& input = engine.GetInput();
    std::size_t nextKey = 0, nextTap = 0;
    int nextFinger = 100;
    std::vector<Touch> lifting; // down last frame, up in this one
    for (long frame = 0; frame < frames; ++frame) {
        // Fingers that went down in the previous frame are reported once more, as ended, with the
        // same id and position: a tap at frame 40 begins in 40 and ends in 41.
        std::vector<Touch> touches = std::move(lifting);
        lifting.clear();
        for (Touch& t : touches)
            t.phase = TouchPhase::ENDED;
        for (; nextTap < taps_.size() && taps_[nextTap].frame <= frame; ++nextTap) {
            const Tap& tap = taps_[nextTap];
            Vec2 at = tap.at;
            if (!tap.control.empty()) {
                // Looked up just before the tap's own frame, not at the start of the run, so a
                // control that earlier frames brought up can be found. Without a finder, a named
                // tap fails here.
                const std::optional<Vec2> found = find ? find(tap.control) : std::nullopt;
                if (!found) {
                    error = "--press " + Shown(tap) + ": nothing named \"" + tap.control +
                            "\" is on the screen at frame " + std::to_string(frame);
                    return false;
                }
                at = *found;
            }
            Touch down;
            // A new id for each tap keeps fingers apart when several go down together, or when one
            // lifts as another goes down.
            down.fingerId = nextFinger++;
            down.phase = TouchPhase::BEGAN;
            down.position = at;
            touches.push_back(down);
            lifting.push_back(down);
        }
        input.SetTouches(touches);
        const std::optional<Key> key = keys.Due(nextKey, frame);
        if (key) keyboard->Press(*key);
        backend.Run(engine, 1);
        if (key) keyboard->Release(*key);
        keyboard->BeginFrame();
        input.SetTouches({});
        if (observe) observe(frame);
    }
    return true;
}

} // namespace vx
