// Touches and keys from real SDL events, pushed onto SDL's queue (no display needed).

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/Keyboard.h"
#include "engine/platform/sdl/SdlInput.h"

namespace vx::test {
namespace {

// Pushes hand-built SDL touch, mouse and key events onto SDL's own queue and checks what SdlInput
// and Keyboard make of them. The helpers only queue events; nothing reaches the input until Frame
// drains the queue, so whatever is pushed between two Frame calls counts as one frame. Both
// objects keep their state from one Frame call to the next, which lets a test follow a finger or
// key through several frames. This size turns SDL's top-left coordinates into pixels from the
// bottom left, and its unequal sides would show up swapped axes.
constexpr PixelSize SCREEN{1000, 500};

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events left in the queue would be drained by the first Frame call and counted as the
        // test's own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL counts subsystem inits, so this quit pairs with the one in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    /// One frame: the pushed events become this frame's touches.
    std::vector<Touch> Frame(float pixelsPerPoint = 1) {
        // Both begin their frame before the queue is drained, so that the changes they report
        // belong to the events polled below.
        keys.BeginFrame();
        input.BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input.Handle(e, SCREEN, pixelsPerPoint, &keys);
        return input.Touches();
    }
    // x and y are fractions of the window from its top left, as SDL reports fingers, not pixels.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events lay out their fields differently, so only
        // the member matching the type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x, e.motion.y = y;
            // A motion event carries a mask of held buttons; any button but the left leaves it 0
            // here, meaning a move with nothing held.
            e.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // Only the keycode is set, not the scancode, so these tests rest on the mapping from
    // keysym.sym.
    static void KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }

    SdlInput input;
    Keyboard keys;
};

TEST_F(SdlInputTest, Finger_downMoveUp_goesThroughEveryPhase) {
    Finger(SDL_FINGERDOWN, 42, 0.25f, 0.2f);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::BEGAN);
    EXPECT_EQ(t[0].fingerId, 1);
    // x is 0.25 * 1000 = 250; y is flipped, (1 - 0.2) * 500 = 400.
    EXPECT_EQ(t[0].position, (Vec2{250, 400})); // from the bottom left
    EXPECT_EQ(t[0].deltaPosition, (Vec2{}));

    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::STATIONARY);

    // Two moves in one frame add up to a single touch: x goes from 250 to 350, a delta of 100, and
    // y from 400 to 350, a delta of -50.
    Finger(SDL_FINGERMOTION, 42, 0.3f, 0.2f);
    Finger(SDL_FINGERMOTION, 42, 0.35f, 0.3f);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::MOVED);
    EXPECT_NEAR(t[0].position.x, 350, 1e-3f);
    EXPECT_NEAR(t[0].deltaPosition.x, 100, 1e-3f);
    EXPECT_NEAR(t[0].deltaPosition.y, -50, 1e-3f);

    Finger(SDL_FINGERUP, 42, 0.35f, 0.3f);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::ENDED);
    // The ended touch is reported for one frame and then dropped.
    EXPECT_TRUE(Frame().empty());
}

TEST_F(SdlInputTest, Finger_tapWithinOneFrame_beginsThenEndsNextFrame) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // Down and up arrive in the same frame, yet a touch has one phase per frame, so the end is
    // held over to the next one.
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::BEGAN);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::ENDED);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(SdlInputTest, Fingers_getSmallFreeIdsAcrossDevices) {
    Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f, 1);
    // A finger is told apart by device and finger number together; by number alone these two would
    // merge into one touch.
    Finger(SDL_FINGERDOWN, 1000, 0.9f, 0.1f, 2); // same finger number on another device
    auto t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_EQ(t[1].fingerId, 2);
    EXPECT_NEAR(t[1].position.x, 900, 1e-3f);

    Finger(SDL_FINGERUP, 1000, 0.1f, 0.1f, 1);
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::ENDED);
    EXPECT_EQ(t[1].phase, TouchPhase::STATIONARY);

    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f, 1); // id 1 is free again
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    // The new finger takes the freed id 1 and comes before the older id 2 in the list.
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_EQ(t[0].phase, TouchPhase::BEGAN);
}

TEST_F(SdlInputTest, Finger_unknownToTheWindow_isIgnored) {
    Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(SdlInputTest, Mouse_leftButtonIsFingerZero_inDrawablePixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);                   // other buttons are no touch
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID); // a touch's echo
    auto t = Frame(2); // a high-DPI window: two pixels per point
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    // 100 points * 2 = 200 pixels across; 50 * 2 = 100 pixels down, which is 500 - 100 = 400 from
    // the bottom.
    EXPECT_EQ(t[0].position, (Vec2{200, 400}));

    Mouse(SDL_MOUSEMOTION, 110, 50);
    t = Frame(2);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::MOVED);
    // Ten points to the right are 20 pixels at this density.
    EXPECT_EQ(t[0].deltaPosition, (Vec2{20, 0}));

    Mouse(SDL_MOUSEMOTION, 120, 50, SDL_BUTTON_RIGHT); // moving without the button held
    Mouse(SDL_MOUSEBUTTONUP, 110, 50);
    t = Frame(2);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::ENDED);
    EXPECT_TRUE(Frame(2).empty());
}

TEST_F(SdlInputTest, CancelAll_focusLost_cancelsAndIgnoresTheRest) {
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    Frame();
    input.CancelAll();
    // Read without another Frame call, since the canceled touches are gone once the next frame
    // begins.
    auto t = input.Touches();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::CANCELED);
    EXPECT_EQ(t[1].phase, TouchPhase::CANCELED);
    // The finger is still on the glass after the cancel; its later events must not bring the touch
    // back.
    Finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f);
    Finger(SDL_FINGERUP, 3, 0.6f, 0.5f);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(SdlInputTest, Keys_downRepeatUp) {
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT);
    Frame();
    EXPECT_TRUE(keys.WentDown(Key::SPACE));
    EXPECT_TRUE(keys.IsDown(Key::SPACE));
    EXPECT_TRUE(keys.IsDown(Key::SHIFT));

    KeyEvent(SDL_KEYDOWN, SDLK_SPACE, true); // auto-repeat
    // A repeat leaves the key down but is no new press, so WentDown stays false.
    Frame();
    EXPECT_FALSE(keys.WentDown(Key::SPACE));
    EXPECT_TRUE(keys.IsDown(Key::SPACE));

    KeyEvent(SDL_KEYUP, SDLK_SPACE);
    KeyEvent(SDL_KEYDOWN, SDLK_F11);
    // Keypad plus is reported as PLUS, just as the left shift above is reported as SHIFT.
    KeyEvent(SDL_KEYDOWN, SDLK_KP_PLUS);
    Frame();
    EXPECT_TRUE(keys.WentUp(Key::SPACE));
    EXPECT_FALSE(keys.IsDown(Key::SPACE));
    EXPECT_TRUE(keys.WentDown(Key::F11));
    EXPECT_TRUE(keys.WentDown(Key::PLUS));
    keys.ReleaseAll();
    EXPECT_FALSE(keys.AnyDown());
}

TEST(Keyboard, Names_roundTripForEveryKey) {
    // Counts through the enum's values, so each one from 0 up to COUNT needs a name that FromName
    // turns back into the same key.
    for (int i = 0; i < static_cast<int>(Key::COUNT); ++i) {
        Key key = static_cast<Key>(i);
        ASSERT_FALSE(Keyboard::Name(key).empty());
        EXPECT_EQ(Keyboard::FromName(Keyboard::Name(key)), key);
    }
    EXPECT_EQ(Keyboard::FromName("Space"), Key::SPACE);
    EXPECT_EQ(Keyboard::FromName("7"), Key::DIGIT_7);
    // Names are matched with their case.
    EXPECT_EQ(Keyboard::FromName("space"), std::nullopt);
}

} // namespace
} // namespace vx::test
