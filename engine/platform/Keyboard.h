#pragma once
// The keyboard, for shortcuts: which keys are held, and which went down or up
// since the last frame. The backends fill it at the start of every frame and
// provide it as an engine service, engine.Get<Keyboard>() (nullptr where there is
// no keyboard at all). Keys are named for content and options: "A".."Z",
// "0".."9", "Space", "Enter", "Escape", "Backspace", "Tab", "Left", "Right",
// "Up", "Down", "F1".."F12", "Shift", "Ctrl", "Alt", "Plus", "Minus".

#include <array>
#include <optional>
#include <string_view>

namespace vx {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    DIGIT_0,
    DIGIT_1,
    DIGIT_2,
    DIGIT_3,
    DIGIT_4,
    DIGIT_5,
    DIGIT_6,
    DIGIT_7,
    DIGIT_8,
    DIGIT_9,
    SPACE,
    ENTER,
    ESCAPE,
    BACKSPACE,
    TAB,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    SHIFT,
    CTRL,
    ALT,
    PLUS,
    MINUS,
    COUNT
};

class Keyboard {
public:
    // Reading.
    bool IsDown(Key key) const { return Get(down_, key); }
    /// Pressed since the previous frame (auto-repeat does not count).
    bool WentDown(Key key) const { return Get(wentDown_, key); }
    bool WentUp(Key key) const { return Get(wentUp_, key); }
    /// WentDown, and the press is used up: later readers in the same frame see
    /// it no more (two shortcuts of one key never both act on one press).
    bool Take(Key key);
    bool AnyDown() const;

    // Names.
    static std::optional<Key> FromName(std::string_view name);
    static std::string_view Name(Key key);

    // For the backends and test drivers.
    /// Starts a frame: forgets what went down or up in the last one.
    void BeginFrame();
    void Press(Key key);
    void Release(Key key);
    /// Lets go of every key (the window lost the focus).
    void ReleaseAll();

private:
    static constexpr std::size_t KEYS = static_cast<std::size_t>(Key::COUNT);
    static bool Get(const std::array<bool, KEYS>& a, Key key) {
        auto i = static_cast<std::size_t>(key);
        return i < KEYS && a[i];
    }
    std::array<bool, KEYS> down_{}, wentDown_{}, wentUp_{};
};

} // namespace vx
