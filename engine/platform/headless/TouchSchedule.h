#pragma once
// Taps at chosen frames of a headless run, for driving menus without a window:
// "PlayButton@40" taps the on-screen control of that name, "960,540@40" taps a
// screen point (pixels from the bottom left, as touches are). A tap goes down
// in its frame and up in the next. The engine knows no control names: the
// executable gives the finder that turns a name into a point on the screen.
//
// Run also presses the keys of a KeySchedule (same timing as KeySchedule::Run)
// and calls an observer after every frame, so one loop drives the whole run.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vx {

class Backend;
class Engine;
class KeySchedule;

class TouchSchedule {
public:
    struct Tap {
        long frame = 0;
        std::string control; // a control's name; empty: `at`
        Vec2 at;
    };
    /// The centre of the named control as it is drawn now; nothing when none is on the screen.
    using Finder = std::function<std::optional<Vec2>(const std::string& name)>;
    /// Called after each frame with its number, counted from 0.
    using Observer = std::function<void(long frame)>;

    /// Reads "NAME@FRAME" entries; false, with `error` naming the first that is none.
    bool ParsePresses(const std::vector<std::string>& entries, std::string& error);
    /// Reads "X,Y@FRAME" entries (whole or decimal pixels, 0 or more).
    bool ParseTaps(const std::vector<std::string>& entries, std::string& error);
    /// Every tap read, in frame order (presses before points at the same frame).
    const std::vector<Tap>& Taps() const { return taps_; }
    /// The first tap at or after `frames`, which a run of that length never reaches; nullptr when none.
    const Tap* PastTheEnd(long frames) const;

    /// Runs `frames` frames: the keys and taps at their frames, the observer after
    /// each. False, with `error` set, when a press names nothing on the screen at its
    /// frame; the run stops there.
    bool Run(Backend& backend, Engine& engine, long frames, const KeySchedule& keys, const Finder& find,
             const Observer& observe, std::string& error) const;

    /// How an entry is shown in messages: "PlayButton@40" or "960,540@40".
    static std::string Shown(const Tap& tap);

private:
    void Add(Tap tap);
    std::vector<Tap> taps_;
};

} // namespace vx
