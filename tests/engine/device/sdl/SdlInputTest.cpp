// SDL events pushed into the real device's queue arrive in the engine's raw input as the game
// reads it: key-code numbers, mouse buttons and positions, and touch phases, all with the
// origin at the bottom-left corner of the screen; game controllers become the input mapper's
// joysticks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/engine/device/sdl/SdlFixture.h"

namespace engine::testing {
namespace {

// What the game saw during Update, frame by frame.
class InputProbe final : public ComponentOf<InputProbe> {
public:
    // Tests set this after the scene is built and before the frame they examine; Update reads it
    // anew each time.
    KeyCode watched = KeyCode::None;
    struct Seen {
        bool down = false, held = false, up = false;
        bool mouseDown[3] = {};
        Vector2 mouse;
        std::vector<Touch> touches;
    };
    std::vector<Seen> frames;

    // Runs inside RunFrame, so events pushed before a call to Frames show up in the entry that
    // call adds. Touches are copied out, which keeps earlier frames comparable after the input has
    // moved on.
    void Update() override {
        Seen s;
        s.down = Input::GetKeyDown(watched);
        s.held = Input::GetKey(watched);
        s.up = Input::GetKeyUp(watched);
        for (int b = 0; b < 3; ++b) s.mouseDown[b] = Input::GetMouseButtonDown(b);
        s.mouse = Input::mousePosition();
        for (int i = 0; i < Input::touchCount(); ++i) s.touches.push_back(Input::GetTouch(i));
        frames.push_back(s);
    }
};

class SdlInputTest : public SdlDeviceTest {
protected:
    // Null until the scene is built; the component belongs to its game object, so this is only a
    // view of it.
    InputProbe* probe = nullptr;

    // Opens at the default 1920x1080, the size all expected positions below are worked out from.
    // The scene loads during Open, so probe can be used as soon as this returns.
    void OpenWithProbe() {
        build = [this](Scene& s) { probe = &s.CreateObject("Probe").AddComponent<InputProbe>(); };
        Open();
    }
    // SDL copies the event into its queue, so passing a local is fine. A result of 1 means queued;
    // 0 would mean an event filter dropped it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = KMOD_NONE;
        return e;
    }
    // The ids are the same on every call, so down, motion and up count as one finger's story.
    static SDL_Event Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 1;
        return e;
    }
    // Needs at least one completed frame, as back() on an empty list is undefined.
    const InputProbe::Seen& Last() const { return probe->frames.back(); }
};

// --- Key codes -------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    SDL_Keycode sdl;
    int engine;  // the number the game's bindings use
};

// Takes only the parameter interface, because SdlInputTest is already a GoogleTest fixture and
// TestWithParam would bring in a second Test base.
class SdlKeyCodes : public SdlInputTest, public ::testing::WithParamInterface<KeyCase> {};

// Walks one key through press, hold and release: down is true for the first frame only, held lasts
// until the release, and up comes with it.
TEST_P(SdlKeyCodes, ArriveAsTheEngineNumbers) {
    ASSERT_NO_FATAL_FAILURE(OpenWithProbe());
    probe->watched = static_cast<KeyCode>(GetParam().engine);
    Push(Key(SDL_KEYDOWN, GetParam().sdl));
    Frames(1);
    EXPECT_TRUE(Last().down);
    EXPECT_TRUE(Last().held);
    Frames(1);  // held, not pressed again
    EXPECT_FALSE(Last().down);
    EXPECT_TRUE(Last().held);
    Push(Key(SDL_KEYUP, GetParam().sdl));
    Frames(1);
    EXPECT_TRUE(Last().up);
    EXPECT_FALSE(Last().held);
}

// Space (32) and P (112) have the same number on both sides, but SDL's codes for the arrows and
// Control are built from scancodes with a high bit set. Those need translating, such as SDLK_UP to
// 273.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyCodes,
                         ::testing::Values(KeyCase{"Return", SDLK_RETURN, 13}, KeyCase{"Escape", SDLK_ESCAPE, 27},
                                           KeyCase{"Space", SDLK_SPACE, 32}, KeyCase{"UpArrow", SDLK_UP, 273},
                                           KeyCase{"DownArrow", SDLK_DOWN, 274}, KeyCase{"RightArrow", SDLK_RIGHT, 275},
                                           KeyCase{"LeftArrow", SDLK_LEFT, 276}, KeyCase{"P", SDLK_p, 112},
                                           KeyCase{"LeftControl", SDLK_LCTRL, 306},
                                           KeyCase{"LeftBracket", SDLK_LEFTBRACKET, 91},
                                           KeyCase{"RightBracket", SDLK_RIGHTBRACKET, 93}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SdlInputTest, AltReturnBelongsToTheWindowNotTheGame) {
    ASSERT_NO_FATAL_FAILURE(OpenWithProbe());
    probe->watched = KeyCode::Return;
    SDL_Event e = Key(SDL_KEYDOWN, SDLK_RETURN);
    // The modifier travels in the event itself; no separate Alt press is sent.
    e.key.keysym.mod = KMOD_LALT;
    Push(e);
    Frames(1);
    EXPECT_FALSE(Last().down);
}

// Both events wait in the queue for the same frame. The press is reported in that frame and the
// release in the next, otherwise a tap shorter than a frame would be lost to the game.
TEST_F(SdlInputTest, APressAndReleaseBetweenFramesIsStillOnePress) {
    ASSERT_NO_FATAL_FAILURE(OpenWithProbe());
    probe->watched = KeyCode::Space;
    Push(Key(SDL_KEYDOWN, SDLK_SPACE));
    Push(Key(SDL_KEYUP, SDLK_SPACE));
    Frames(1);
    EXPECT_TRUE(Last().down);
    Frames(1);
    EXPECT_TRUE(Last().up);
    EXPECT_FALSE(Last().held);
}

// --- Mouse -----------------------------------------------------------------------------------

struct MouseCase {
    const char* name;
    Uint8 sdlButton;
    int engineButton;  // 0 left, 1 right, 2 middle
};

// SDL counts left 1, middle 2, right 3, while the engine has right before middle, so subtracting
// one would swap the last two.
class SdlMouseButtons : public SdlInputTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(SdlMouseButtons, ArriveWithTheEngineNumberAndABottomLeftPosition) {
    ASSERT_NO_FATAL_FAILURE(OpenWithProbe());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // An id other than SDL_TOUCH_MOUSEID marks this as a real mouse and not one SDL imitates from
    // a touch.
    e.button.which = 0;
    e.button.button = GetParam().sdlButton;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 50;  // 50 rows from the top of a 1080-row screen
    Push(e);
    Frames(1);
    // Checks all three buttons, so a press that also set a wrong one would fail.
    for (int b = 0; b < 3; ++b) EXPECT_EQ(Last().mouseDown[b], b == GetParam().engineButton) << "button " << b;
    EXPECT_FLOAT_EQ(Last().mouse.x, 100);
    // The last row is 1079, and 1079 - 50 = 1029.
    EXPECT_FLOAT_EQ(Last().mouse.y, 1029);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SdlMouseButtons,
                         ::testing::Values(MouseCase{"Left", SDL_BUTTON_LEFT, 0},
                                           MouseCase{"Right", SDL_BUTTON_RIGHT, 1},
                                           MouseCase{"Middle", SDL_BUTTON_MIDDLE, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Touch -----------------------------------------------------------------------------------

TEST_F(SdlInputTest, FingerDownMotionUpArriveAsBeganMovedEnded) {
    ASSERT_NO_FATAL_FAILURE(OpenWithProbe());
    // SDL gives fingers as fractions of the window from the top left.
    Push(Finger(SDL_FINGERDOWN, 0.25f, 0.25f));
    Frames(1);
    ASSERT_EQ(Last().touches.size(), 1u);
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(Last().touches[0].fingerId, 7);
    // 0.25 of 1920 is 480. Height is flipped, so 0.25 from the top is 0.75 of 1080 from the
    // bottom, 810. The tolerance of one pixel leaves the rounding open.
    EXPECT_NEAR(Last().touches[0].position.x, 480, 1);
    EXPECT_NEAR(Last().touches[0].position.y, 810, 1);

    // No event arrives here, yet the finger must stay listed while it rests on the screen.
    Frames(1);
    ASSERT_EQ(Last().touches.size(), 1u);
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Stationary);

    Push(Finger(SDL_FINGERMOTION, 0.5f, 0.75f));
    Frames(1);
    ASSERT_EQ(Last().touches.size(), 1u);
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(Last().touches[0].position.x, 960, 1);
    EXPECT_NEAR(Last().touches[0].position.y, 270, 1);
    // The move is measured from the previous position: 960 - 480 = 480 across and 270 - 810 = -540
    // up, negative because the finger went down the screen.
    EXPECT_NEAR(Last().touches[0].deltaPosition.x, 480, 1);
    EXPECT_NEAR(Last().touches[0].deltaPosition.y, -540, 1);

    Push(Finger(SDL_FINGERUP, 0.5f, 0.75f));
    Frames(1);
    ASSERT_EQ(Last().touches.size(), 1u);
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Ended);

    // An ended touch is listed for exactly one frame, so the game can react to the lift before it
    // disappears.
    Frames(1);
    EXPECT_TRUE(Last().touches.empty());
}

// Began and Ended cannot share a frame, because a touch carries a single phase; the lift therefore
// waits for the second frame, which gets no new events.
TEST_F(SdlInputTest, ATapBetweenFramesBeginsInOneFrameAndEndsInTheNext) {
    ASSERT_NO_FATAL_FAILURE(OpenWithProbe());
    Push(Finger(SDL_FINGERDOWN, 0.1f, 0.9f));
    Push(Finger(SDL_FINGERUP, 0.1f, 0.9f));
    Frames(1);
    ASSERT_EQ(Last().touches.size(), 1u);
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Began);
    EXPECT_NEAR(Last().touches[0].position.y, 108, 1);
    Frames(1);
    ASSERT_EQ(Last().touches.size(), 1u);
    EXPECT_EQ(Last().touches[0].phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldKeys) {
    ASSERT_NO_FATAL_FAILURE(OpenWithProbe());
    probe->watched = KeyCode::LeftControl;
    Push(Key(SDL_KEYDOWN, SDLK_LCTRL));
    Frames(1);
    // Without this the final check would also pass if the key had never registered.
    ASSERT_TRUE(Last().held);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    // No key-up was ever pushed, so only the focus event can have ended the hold.
    Frames(2);
    EXPECT_FALSE(Last().held);
}

}  // namespace
}  // namespace engine::testing

// --- Game controllers ------------------------------------------------------------------------

namespace engine::testing {
namespace {

// A virtual SDL controller on the real window device (SDL's dummy video driver in tests).
TEST_F(SdlInputTest, AControllerConnectsReportsButtonsAndSticksAndLeaves) {
    // SDL drops pad input while no window has the keyboard focus, and a dummy window never does.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_NO_FATAL_FAILURE(Open(1920, 1080, /*window=*/true));
    // Comes after Open because SDL needs its joystick subsystem running, and this test does not
    // start it itself. The result is a device index, negative on failure.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The new pad is announced through SDL's events, so a frame has to run before the mapper can
    // list it.
    Frames(1);
    ASSERT_EQ(InputMapper::Instance().joysticks().size(), 1u);
    Joystick& pad = *InputMapper::Instance().joysticks().front();
    EXPECT_FALSE(pad.hardwareTypeGuid().empty());

    // SDL finds a joystick by instance id only while it is open, so a non-null result also shows
    // that the device opened the pad.
    SDL_Joystick* js = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(js, nullptr);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // SDL's vertical axis grows downwards, so its minimum, -32768, must arrive as +1. The other
    // stick's maximum is 32767 and must reach exactly 1 as well, although the two ranges differ by
    // one.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);  // pushed up
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
    Frames(1);
    EXPECT_TRUE(pad.GetButton(static_cast<int>(GamepadButton::A)));
    EXPECT_FALSE(pad.GetButton(static_cast<int>(GamepadButton::B)));
    EXPECT_FLOAT_EQ(pad.GetAxis(static_cast<int>(GamepadAxis::LeftY)), 1.0f);  // the engine's up is positive
    EXPECT_FLOAT_EQ(pad.GetAxis(static_cast<int>(GamepadAxis::RightX)), 1.0f);

    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    Frames(1);
    EXPECT_FALSE(pad.GetButton(static_cast<int>(GamepadButton::A)));

    // Detaching takes the device index again, not the instance id. From here on neither js nor pad
    // is used, as the controller behind them is gone.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Frames(1);
    EXPECT_TRUE(InputMapper::Instance().joysticks().empty());
}

}  // namespace
}  // namespace engine::testing
