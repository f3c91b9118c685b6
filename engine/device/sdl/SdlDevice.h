#pragma once
// The real device: a resizable window (or an off-screen surface), the frame loop with its
// pacing, window events, input translation and the SDL side of drawing.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/device/sdl/ScreenshotKey.h"
#include "engine/device/sdl/SdlInput.h"
#include "engine/device/sdl/SdlRenderer.h"

namespace engine::sdl {

struct SdlDeviceOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Frames per second the loop is paced at; several game rules act per frame.
    int fps = 60;
    /// No window: draw into a software surface of width x height (screenshots, headless runs).
    bool offscreen = false;
    std::string font = TextCache::kDefaultFont;
    std::string boldFont = TextCache::kDefaultBoldFont;
    std::string title = "Coop Shot";
    /// The player's data folder: its gamecontrollerdb.txt maps unusual pads, and screenshots go
    /// there when there is no pictures folder.
    std::filesystem::path dataDir;
    /// Frame figures (fps, work ms) drawn in a corner.
    bool statsOverlay = false;
    /// Where large rasters are kept between runs (see RasterDiskCache); empty: not kept.
    std::filesystem::path rasterCacheFolder;
    /// Open with the size and full-screen state the player left the window in last time
    /// (width, height and fullscreen above are the fallback), and remember what the player
    /// does to it this run. Off when the command line chose the window's shape for this run.
    bool rememberWindow = false;
    /// The window's own icon (task bars and window lists show it): an SVG, drawn at 64x64, or
    /// any picture SDL_image reads. Empty: none.
    std::filesystem::path icon;
};

class SdlDevice final {
public:
    SdlDevice() = default;
    ~SdlDevice();
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    /// Opens the window or surface and adds the renderer to the engine. On failure `error`
    /// says what could not be opened.
    bool Open(Engine& engine, const SdlDeviceOptions& options, std::string& error);

    /// One frame: pacing (sleeping until the frame's turn), events, the engine's frame (which
    /// draws), present. Each frame's work and interval go to FrameStats.
    /// Returns false once the window was closed or the engine asked to quit.
    bool RunFrame();
    /// Frames run so far and the game's seconds of real time.
    int frames() const { return frames_; }

    /// Extra handling of raw SDL events, after the device's own input translation.
    void SetEventHandler(std::function<void(const SDL_Event&)> handler) { onEvent_ = std::move(handler); }
    /// Called after the frame has been drawn and before it is presented.
    void SetAfterDraw(std::function<void()> fn) { renderer_->SetAfterDraw(std::move(fn)); }
    void ToggleFullscreen();
    SdlRenderer& renderer() { return *renderer_; }
    /// F12: the player's screenshots.
    ScreenshotKey& screenshotKey() { return *screenshotKey_; }
    bool offscreen() const { return options_.offscreen; }
    /// The window was given the icon of the options.
    bool hasIcon() const { return hasIcon_; }

private:
    void SetIcon(const std::filesystem::path& file);
    void HandleWindowEvent(const SDL_Event& e);
    void UpdateScreenSize();
    void ApplySleepSetting();
    /// The game asked for full screen on or off (the settings switch).
    void ApplyFullScreenSetting();
    void SetFullScreen(bool on);
    bool IsFullScreen() const;

    Engine* engine_ = nullptr;
    SdlDeviceOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SdlRenderer* renderer_ = nullptr;  // owned by the engine
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<ScreenshotKey> screenshotKey_;
    std::function<void(const SDL_Event&)> onEvent_;
    void WaitForFrameTurn();

    Uint64 lastStart_ = 0;  // when the previous frame's work began
    Uint64 nextTurn_ = 0;   // when the next frame is due
    int frames_ = 0;
    bool hasIcon_ = false;
    bool closed_ = false;
    int appliedSleep_ = 0;
};

}  // namespace engine::sdl
