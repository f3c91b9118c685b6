#pragma once
// Translates SDL's keyboard, mouse, touch, game-controller and sensor events into the
// engine's raw input and joysticks. Nothing of SDL goes further than this file.
#include <map>
#include <optional>

#include <SDL.h>

#include "engine/input/KeyCode.h"

namespace engine::sdl {

class SdlInput final {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Handle(const SDL_Event& e);
    /// Reads sensors that report by polling (the accelerometer); call once per frame.
    void Poll();

    /// The engine's key code for an SDL key, if the game knows that key.
    static std::optional<KeyCode> Translate(SDL_Keycode key);

private:
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instance);

    struct Pad {
        SDL_GameController* controller = nullptr;
        int engineId = -1;
    };
    std::map<SDL_JoystickID, Pad> pads_;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace engine::sdl
