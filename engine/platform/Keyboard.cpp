/*
 * Turns key events into state that is read frame by frame, and keys into names and back. Press and
 * Release change the held state and record each change as an edge. Edges stay until BeginFrame
 * clears them, so the old ones must be cleared before the next frame's keys are fed in.
 */
#include "engine/platform/Keyboard.h"

#include <algorithm>

namespace vx {

namespace {
// Entry i names the Key with value i, since FromName and Name cast between the two: "0" at index
// 26 is DIGIT_0. The assertion below checks the length, not the order.
constexpr std::string_view NAMES[] = {
    "A",    "B",   "C",     "D",     "E",     "F",      "G",         "H",   "I",    "J",     "K",
    "L",    "M",   "N",     "O",     "P",     "Q",      "R",         "S",   "T",    "U",     "V",
    "W",    "X",   "Y",     "Z",     "0",     "1",      "2",         "3",   "4",    "5",     "6",
    "7",    "8",   "9",     "Space", "Enter", "Escape", "Backspace", "Tab", "Left", "Right", "Up",
    "Down", "F1",  "F2",    "F3",    "F4",    "F5",     "F6",        "F7",  "F8",   "F9",    "F10",
    "F11",  "F12", "Shift", "Ctrl",  "Alt",   "Plus",   "Minus"};
static_assert(std::size(NAMES) == static_cast<std::size_t>(Key::COUNT), "a name for every key");
} // namespace

bool Keyboard::AnyDown() const {
    return std::find(down_.begin(), down_.end(), true) != down_.end();
}

std::optional<Key> Keyboard::FromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(NAMES); ++i)
        if (NAMES[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view Keyboard::Name(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < std::size(NAMES) ? NAMES[i] : std::string_view();
}

bool Keyboard::Take(Key key) {
    auto i = static_cast<std::size_t>(key);
    if (i >= KEYS || !wentDown_[i]) return false;
    // Only the edge is cleared; IsDown still reports the key as held.
    wentDown_[i] = false;
    return true;
}

void Keyboard::BeginFrame() {
    wentDown_.fill(false);
    wentUp_.fill(false);
}

void Keyboard::Press(Key key) {
    auto i = static_cast<std::size_t>(key);
    // A key already held records no new edge, so repeated presses count once.
    if (i >= KEYS || down_[i]) return;
    down_[i] = wentDown_[i] = true;
}

void Keyboard::Release(Key key) {
    auto i = static_cast<std::size_t>(key);
    if (i >= KEYS || !down_[i]) return;
    down_[i] = false;
    wentUp_[i] = true;
}

void Keyboard::ReleaseAll() {
    for (std::size_t i = 0; i < KEYS; ++i)
        Release(static_cast<Key>(i));
}

} // namespace vx
