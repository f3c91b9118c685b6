#pragma once
// Translates SDL's keyboard, mouse, touch, game-controller and sensor events into the
// engine's raw input and joysticks, and drives the pads' rumble motors. Nothing of SDL goes
// further than this file.
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/input/KeyCode.h"

namespace engine::sdl {

class SdlInput final {
public:
    /// Adds the controller mappings of each existing file (gamecontrollerdb.txt format, later
    /// files overriding earlier ones) to SDL's own, so an unusual pad can be mapped without a new
    /// build; SDL_GAMECONTROLLERCONFIG still overrides them all. Pads already plugged in that a
    /// file maps are opened at once.
    explicit SdlInput(const std::vector<std::filesystem::path>& mappingFiles = {});
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Handle(const SDL_Event& e);
    /// Reads sensors that report by polling (the accelerometer); call once per frame.
    void Poll();

    /// The engine's key code for an SDL key, if the game knows that key.
    static std::optional<KeyCode> Translate(SDL_Keycode key);

    /// Mappings added from one file, or -1 (with a warning naming the file) when SDL rejects it.
    static int LoadControllerMappings(const std::filesystem::path& file);

private:
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instance);
    /// The engine's rumble motor: shakes the pad behind an input-mapper joystick.
    bool RumblePad(int engineId, float strength, float seconds);

    struct Pad {
        SDL_GameController* controller = nullptr;
        int engineId = -1;
    };
    std::map<SDL_JoystickID, Pad> pads_;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace engine::sdl
