/*
 * Feeds SDL input to the engine along two routes: keys, mouse and touches go straight to
 * InputFeed, while pad buttons and axes go to a Joystick that InputMapper hands out. The pads_ map
 * joins the two sides of a pad, keyed by SDL's instance id and holding the engine's joystick id;
 * opening and closing pads edit it, and Handle and RumblePad look pads up in it, in opposite
 * directions. Handle takes one event at a time, whereas the accelerometer is read by Poll. Rumble
 * runs the other way, from the engine through a callback into this object.
 */
#include "engine/device/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Rumble.h"
#include "engine/input/ScreenGravity.h"
#include "engine/render/Screen.h"

namespace engine::sdl {
namespace {

// The top row y = 0 becomes height - 1 and the bottom row becomes 0: at height 720, y = 719 gives
// 0.
Vector2 MousePixels(int x, int y) {
    // SDL counts from the top; the engine from the bottom.
    return {static_cast<float>(x), static_cast<float>(Screen::height() - 1 - y)};
}

// SDL reports fingers as fractions of the window, 0 to 1 from the top left, so they are scaled as
// well as flipped: (0.25, 0.25) on a 1280 x 720 screen is (320, 540).
Vector2 FingerPixels(float nx, float ny) {
    return {nx * static_cast<float>(Screen::width()), (1.0f - ny) * static_cast<float>(Screen::height())};
}

// Buttons outside this list, such as paddles or a touchpad click, give nullopt, and Handle then
// drops the event.
std::optional<GamepadButton> PadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        default: return std::nullopt;
    }
}

std::optional<GamepadAxis> PadAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

}  // namespace

// With the controller subsystem off, the constructor stops after the sensor: no mappings are
// loaded and no rumble motor is installed.
SdlInput::SdlInput(const std::vector<std::filesystem::path>& mappingFiles) {
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            // The first accelerometer found is the one used. If it cannot be opened the pointer
            // stays null, which both the flag below and Poll treat as having no sensor.
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
    InputFeed::SetAccelerometer(accelerometer_ != nullptr);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    int added = 0;
    // A rejected file returns -1; the max keeps it from cancelling another file's count, so 3 and
    // -1 add up to 3.
    for (const auto& file : mappingFiles) added += std::max(0, LoadControllerMappings(file));
    // SDL announced the pads it knew at start-up before these mappings existed; a pad that only
    // a file maps would never arrive as a controller otherwise. Pads opened here are skipped
    // when their announcement comes.
    if (added > 0)
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    // The callback holds a bare this, so it must not outlive the object; the destructor takes it
    // back.
    Rumble::SetMotor([this](int id, float strength, float seconds) { return RumblePad(id, strength, seconds); });
}

// The motor goes first, so that no rumble request can reach a pad that is already closed. SDL's
// controller and sensor subsystems must still be running here, since the handles are closed
// through them.
SdlInput::~SdlInput() {
    Rumble::SetMotor(nullptr);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

// Works on key codes, not scancodes, so letters follow the player's keyboard layout. A key without
// a counterpart gives nullopt and Handle ignores it.
std::optional<KeyCode> SdlInput::Translate(SDL_Keycode k) {
    // Printable keys share their ASCII codes with the engine's numbering.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    // These keys are matched by name, as SDL's codes for many of them, arrows and keypad included,
    // lie far outside the ASCII range.
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_1: return KeyCode::Keypad1;
        case SDLK_KP_2: return KeyCode::Keypad2;
        case SDLK_KP_3: return KeyCode::Keypad3;
        case SDLK_KP_4: return KeyCode::Keypad4;
        case SDLK_KP_5: return KeyCode::Keypad5;
        case SDLK_KP_6: return KeyCode::Keypad6;
        case SDLK_KP_7: return KeyCode::Keypad7;
        case SDLK_KP_8: return KeyCode::Keypad8;
        case SDLK_KP_9: return KeyCode::Keypad9;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
        case SDLK_CAPSLOCK: return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: break;
    }
    // Relies on F1 to F12 being consecutive in both numberings: SDLK_F5 is 4 past SDLK_F1 and so
    // becomes F1 + 4. F13 and above fall through to nullopt.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return std::nullopt;
}

int SdlInput::LoadControllerMappings(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports trouble with the path as false instead of throwing, so an
    // unreadable location counts as no file.
    if (!std::filesystem::is_regular_file(file, ec)) return 0;  // optional: most players have none
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) {
        Debug::Warning(fmt::format("{}: controller mappings not read ({})", file.string(), SDL_GetError()));
        return -1;
    }
    Debug::Log(fmt::format("Controller mappings: {} from {}", added, file.string()));
    return added;
}

// Searches by value because the map is keyed by SDL's id and the engine knows only its own. False
// means no such pad is open, it has no rumble, or SDL refused the request.
bool SdlInput::RumblePad(int engineId, float strength, float seconds) {
    for (auto& [instance, pad] : pads_) {
        if (pad.engineId != engineId) continue;
        if (!SDL_GameControllerHasRumble(pad.controller)) return false;
        // Strength 0.5 becomes level 32768 for the heavy motor and 24576 for the light one. The
        // product level * 3 is computed as int, so it does not overflow 16 bits.
        const auto level = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xffff));
        // SDL wants milliseconds: 0.25 s is 250. A negative duration is raised to 0 first, as it
        // would wrap to a huge value in the unsigned type.
        const auto ms = static_cast<Uint32>(std::lround(std::max(0.0f, seconds) * 1000.0f));
        // The heavy motor at full strength, the light one a little less: a thud rather than a buzz.
        return SDL_GameControllerRumble(pad.controller, level, static_cast<Uint16>(level * 3 / 4), ms) == 0;
    }
    return false;
}

// The device index is only a position in SDL's current list and shifts as pads come and go, so the
// pad is filed under its instance id, which stays the same while it is connected.
void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_Joystick* js = SDL_GameControllerGetJoystick(c);
    const SDL_JoystickID instance = SDL_JoystickInstanceID(js);
    // The pad is already open, for instance from the constructor. SDL counts opens per controller,
    // so this close gives back only the extra one and the stored handle stays valid.
    if (pads_.count(instance)) {
        SDL_GameControllerClose(c);
        return;
    }
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(js), guid, sizeof guid);
    JoystickInfo info;
    // SDL may have no name for a pad and return null, which must not reach a std::string.
    const char* name = SDL_GameControllerName(c);
    info.name = name ? name : "Gamepad";
    info.hardwareName = info.name;
    info.hardwareTypeGuid = guid;
    Joystick& j = InputMapper::Instance().ConnectJoystick(info);
    // The map now owns the handle, to be closed by CloseController or the destructor. Only the
    // joystick's id is kept, and each later event looks the joystick up afresh.
    pads_[instance] = Pad{c, j.id()};
    Debug::Log(fmt::format("Controller connected: {}", info.name));
}

// A removal for a pad that was never opened here finds no entry and does nothing.
void SdlInput::CloseController(SDL_JoystickID instance) {
    auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    InputMapper::Instance().DisconnectJoystick(it->second.engineId);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // The system's auto-repeat is dropped, so a held key counts as one press.
            if (e.key.repeat) break;
            if (auto k = Translate(e.key.keysym.sym)) InputFeed::KeyDown(*k);
            break;
        case SDL_KEYUP:
            if (auto k = Translate(e.key.keysym.sym)) InputFeed::KeyUp(*k);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers too
            InputFeed::MousePosition(MousePixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Extra buttons move down by one to follow the engine's 0 to 2: SDL's 4 becomes 3 and
            // its 5 becomes 4.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers left, middle, right; the engine numbers left, right, middle.
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : e.button.button - 1;
            // The position goes in before the button, so that the click is taken where it happened
            // even if no motion event came first.
            InputFeed::MousePosition(MousePixels(e.button.x, e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                InputFeed::MouseButtonDown(b);
            else
                InputFeed::MouseButtonUp(b);
            break;
        }
        case SDL_FINGERDOWN:
            InputFeed::TouchBegan(static_cast<int>(e.tfinger.fingerId), FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            InputFeed::TouchMoved(static_cast<int>(e.tfinger.fingerId), FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            InputFeed::TouchEnded(static_cast<int>(e.tfinger.fingerId), FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        // The field which means different things in these two events: a device index when a pad is
        // added, an instance id when it is removed.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            auto b = PadButton(e.cbutton.button);
            // Events from pads not opened here, or for buttons the engine has no name for, are
            // dropped.
            if (it == pads_.end() || !b) break;
            if (Joystick* j = InputMapper::Instance().GetJoystick(it->second.engineId))
                j->SetButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            auto a = PadAxis(e.caxis.axis);
            if (it == pads_.end() || !a) break;
            // SDL's range is lopsided, -32768 to 32767, so the lowest value would land just below
            // -1 without the max. Triggers report 0 to 32767 and come out as 0 to 1.
            float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            // The engine's vertical axes point up; SDL's point down.
            if (*a == GamepadAxis::LeftY || *a == GamepadAxis::RightY) v = -v;
            if (Joystick* j = InputMapper::Instance().GetJoystick(it->second.engineId)) j->SetAxis(*a, v);
            break;
        }
        case SDL_WINDOWEVENT:
            // Once the focus is gone, key releases go to another window; without this a key held
            // at that moment would stay down in the game.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFeed::ReleaseAll();
            break;
        default: break;
    }
}

void SdlInput::Poll() {
    if (!accelerometer_) return;
    // If the read fails nothing is fed, so the engine is not given these zeros as a measurement.
    float data[3] = {};
    // A desktop's or a laptop's screen is not turned against its sensor.
    if (SDL_SensorGetData(accelerometer_, data, 3) == 0)
        InputFeed::SetAcceleration(ScreenGravity({data[0], data[1], data[2]}, 0));
}

}  // namespace engine::sdl
