/*
 * Keeps a table of live touches and updates it from SDL events, frame by frame. Each frame needs
 * the same order: BeginFrame retires finished touches and resets the rest, Handle applies the
 * events one at a time, then Publish hands the result to the engine. Mouse and touch-screen events
 * meet in Down, Move and Up, which enforce the phase rules; FingerFor first turns SDL's finger
 * identity into an engine id. Keys take a separate path, through KeyOf straight to the Keyboard.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "engine/platform/Keyboard.h"

namespace vx {

namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    // SDL's letter codes are consecutive, so the offset carries over as long as Key lists A to Z
    // in the same order: SDLK_c is 2 past SDLK_a and gives Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::DIGIT_0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_SPACE:
        return Key::SPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::ENTER;
    case SDLK_ESCAPE:
        return Key::ESCAPE;
    case SDLK_BACKSPACE:
        return Key::BACKSPACE;
    case SDLK_TAB:
        return Key::TAB;
    case SDLK_LEFT:
        return Key::LEFT;
    case SDLK_RIGHT:
        return Key::RIGHT;
    case SDLK_UP:
        return Key::UP;
    case SDLK_DOWN:
        return Key::DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
        return Key::ALT;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return Key::PLUS;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return Key::MINUS;
    default:
        return std::nullopt;
    }
}

constexpr int MOUSE_FINGER = 0;

} // namespace

void SdlInput::BeginFrame() {
    wheel_ = 0;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Touch& t = it->second.touch;
        if (t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED) {
            it = fingers_.erase(it);
            continue;
        }
        t.deltaPosition = {};
        t.phase = it->second.endPending ? TouchPhase::ENDED : TouchPhase::STATIONARY;
        it->second.endPending = false;
        ++it;
    }
}

void SdlInput::Down(int id, Vec2 position) {
    Finger& f = fingers_[id];
    f = Finger{Touch{id, TouchPhase::BEGAN, position, {}}, false};
}

void SdlInput::Move(int id, Vec2 position) {
    auto it = fingers_.find(id);
    // Unknown ids are dropped, such as a mouse drag that goes on after CancelAll ended its press;
    // a finger waiting to end keeps its lift position.
    if (it == fingers_.end() || it->second.endPending) return;
    Touch& t = it->second.touch;
    if (t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED) return;
    if (t.phase != TouchPhase::BEGAN) { // a touch that begins this frame has no movement yet
        // Several motions in one frame add up: from x = 10 to 14 and then 20 gives a delta of 4 +
        // 6 = 10, measured from last frame's position.
        t.deltaPosition += position - t.position;
        t.phase = TouchPhase::MOVED;
    }
    t.position = position;
}

void SdlInput::Up(int id, Vec2 position) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Touch& t = it->second.touch;
    if (t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED) return;
    if (t.phase == TouchPhase::BEGAN) {
        it->second.endPending = true; // BEGAN now, ENDED next frame
        t.position = position;
        return;
    }
    t.deltaPosition += position - t.position;
    t.position = position;
    t.phase = TouchPhase::ENDED;
}

int SdlInput::FingerFor(long long device, long long finger, bool allocate) {
    const auto key = std::make_pair(device, finger);
    if (auto it = sdlFingers_.find(key); it != sdlFingers_.end()) return it->second;
    if (!allocate) return -1;
    // An id stays taken until BeginFrame erases its finger, so if finger 1 lifts and another lands
    // in the same frame, the newcomer becomes 2 and the ENDED of 1 is still reported.
    auto inUse = [this](int id) {
        if (fingers_.count(id)) return true; // also fingers that ended this frame
        for (const auto& [k, used] : sdlFingers_)
            if (used == id) return true;
        return false;
    };
    int id = MOUSE_FINGER + 1;
    while (inUse(id))
        ++id;
    sdlFingers_[key] = id;
    return id;
}

bool SdlInput::Handle(const SDL_Event& e, PixelSize screen, float pixelsPerPoint, Keyboard* keyboard) {
    const float height = static_cast<float>(screen.height);
    // SDL counts y downward and the mouse in window points: at scale 2 and height 1000, the point
    // (100, 50) becomes (200, 900).
    auto mouseAt = [&](int x, int y) { return Vec2{x * pixelsPerPoint, height - y * pixelsPerPoint}; };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL synthesises from touches are dropped, since the same touch also
        // arrives as a finger event.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        Down(MOUSE_FINGER, mouseAt(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
        Move(MOUSE_FINGER, mouseAt(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        Up(MOUSE_FINGER, mouseAt(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        const float notches = static_cast<float>(e.wheel.y);
        // A flipped wheel reports its values reversed, so the sign is turned back.
        wheel_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return true; // a finger that was down before the window saw it
        // Touch coordinates run from 0 to 1 across the window, so they scale by the drawable size
        // and need no pixelsPerPoint.
        const Vec2 at{e.tfinger.x * screen.width, height - e.tfinger.y * height};
        if (e.type == SDL_FINGERDOWN)
            Down(id, at);
        else if (e.type == SDL_FINGERMOTION)
            Move(id, at);
        else {
            Up(id, at);
            sdlFingers_.erase({e.tfinger.touchId, e.tfinger.fingerId}); // a new press is a new touch
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        auto key = KeyOf(e.key.keysym.sym);
        if (!key || !keyboard) return key.has_value();
        if (e.type == SDL_KEYDOWN) {
            if (!e.key.repeat) keyboard->Press(*key);
        } else {
            keyboard->Release(*key);
        }
        return true;
    }
    default:
        return false;
    }
}

void SdlInput::CancelAll() {
    for (auto& [id, f] : fingers_) {
        // A finger that already lifted this frame keeps its ENDED; a pending end is dropped
        // because cancelling finishes the touch.
        if (f.touch.phase != TouchPhase::ENDED) f.touch.phase = TouchPhase::CANCELED;
        f.endPending = false;
    }
    sdlFingers_.clear(); // what those fingers do from now on is ignored until they lift
}

std::vector<Touch> SdlInput::Touches() const {
    std::vector<Touch> out;
    out.reserve(fingers_.size());
    for (const auto& [id, f] : fingers_)
        out.push_back(f.touch);
    return out;
}

} // namespace vx
