/*
 * Reads key presses written as text and plays them into a backend's run. Parse checks and sorts
 * the entries, and Run relies on that order as it alternates stretches of plain frames with single
 * frames in which one key is held.
 */
#include "engine/platform/headless/KeySchedule.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Backend.h"

namespace vx {

bool KeySchedule::Parse(const std::vector<std::string>& entries, std::string& error) {
    std::vector<Press> presses;
    for (const std::string& entry : entries) {
        const auto at = entry.rfind('@');
        const auto key = at == std::string::npos ? std::nullopt : Keyboard::FromName(entry.substr(0, at));
        long frame = -1;
        if (key) {
            const char* first = entry.data() + at + 1;
            const char* last = entry.data() + entry.size();
            const auto [end, ec] = std::from_chars(first, last, frame);
            // The whole rest after the '@' must be a number: "12x" stops early and is refused, as
            // is an empty rest.
            if (ec != std::errc() || end != last || first == last) frame = -1;
        }
        if (!key || frame < 0) {
            error = "a key press is NAME@FRAME (such as Escape@120), not \"" + entry + "\"";
            if (at != std::string::npos && !key) {
                error += "; the key names are";
                for (int k = 0; k < static_cast<int>(Key::COUNT); ++k)
                    error += (k ? ", " : " ") + std::string(Keyboard::Name(static_cast<Key>(k)));
            }
            return false;
        }
        presses.emplace_back(frame, *key);
    }
    std::stable_sort(presses.begin(), presses.end(),
                     [](const Press& a, const Press& b) { return a.first < b.first; });
    // Replaced only once all entries have been read, so a failed Parse keeps the earlier presses.
    presses_ = std::move(presses);
    return true;
}

void KeySchedule::Run(Backend& backend, Engine& engine, long frames) const {
    Keyboard* keyboard = engine.Get<Keyboard>();
    if (!keyboard) keyboard = engine.Provide<Keyboard>(std::make_unique<Keyboard>());
    long done = 0;
    for (const auto& [frame, key] : presses_) {
        if (frame >= frames || done >= frames) break;
        // Backend::Run takes a limit of 0 as no limit, so it is called only when there are frames
        // to run. With two keys at frame 120, the first runs frames 0 to 119 and is held in 120;
        // the second finds done at 121 and is held in 121.
        if (frame > done) backend.Run(engine, frame - done), done = frame;
        keyboard->Press(key);
        backend.Run(engine, 1), ++done;
        keyboard->Release(key);
        keyboard->BeginFrame();
    }
    if (frames > done) backend.Run(engine, frames - done);
}

} // namespace vx
