#include "engine/device/sdl/SdlDevice.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/AppFocus.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Resources.h"
#include "engine/device/sdl/RasterDiskCache.h"
#include "engine/device/sdl/SystemMemory.h"
#include "engine/device/sdl/WebPage.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/WindowPrefs.h"
#include "engine/render/Screen.h"

namespace engine::sdl {
namespace {

// Without a GPU render node, SDL's GL renderer runs on Mesa's software rasteriser: measured
// under Xvfb it adds ~150 ms to start-up and ~75 MB of memory, and draws a busy 1080p frame in
// ~25 ms where SDL's own software renderer takes ~9 ms. So a machine without one gets the
// software renderer (SDL_RENDER_DRIVER still chooses explicitly).
bool HasGpuRenderNode() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

}  // namespace

SdlDevice::~SdlDevice() {
    input_.reset();
    // The engine owns the drawing system and may outlive this device; its textures must go
    // while the SDL renderer that made them still exists.
    if (renderer_ && Engine::TryInstance() == engine_) renderer_->ReleaseTextures();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
}

void SdlDevice::SetIcon(const std::filesystem::path& file) {
    // A desktop shows a window icon at 16 to 64 pixels; one of 64 scales down well.
    constexpr int kIconSize = 64;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = nullptr;
    if (rw && file.extension() == ".svg")
        icon = IMG_LoadSizedSVG_RW(rw, kIconSize, kIconSize);
    else if (rw)
        icon = IMG_Load_RW(rw, 0);
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        Debug::Warning(fmt::format("the window icon {} could not be read ({}); the window has none", file.string(),
                                   rw ? IMG_GetError() : SDL_GetError()));
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    hasIcon_ = true;
}

bool SdlDevice::Open(Engine& engine, const SdlDeviceOptions& options, std::string& error) {
    engine_ = &engine;
    options_ = options;
    ReturnLargeBuffersWhenFreed();  // the program does it earlier; a device on its own does it here
    // The browser's files live in memory: a raster kept there would only be kept twice.
    RasterDiskCache::SetFolder(WebPage::kInBrowser ? std::filesystem::path() : options.rasterCacheFolder);
    // Software rendering must not go through a hidden GL context (slow start, slow frames).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const Uint32 subsystems = options.offscreen ? 0 : (SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    if (SDL_Init(subsystems | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("the display could not be opened: {}", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (options.rememberWindow && !options.offscreen) {
        SDL_DisplayMode screen{};
        const bool known = SDL_GetDesktopDisplayMode(0, &screen) == 0;
        const WindowShape shape = WindowPrefs::Choose({options.width, options.height, options.fullscreen},
                                                      known ? screen.w : 0, known ? screen.h : 0);
        options_.width = shape.width;
        options_.height = shape.height;
        options_.fullscreen = shape.fullScreen;
    }
    if (options.offscreen) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, flags);
        if (!window_) {
            error = fmt::format("the window could not be opened: {}", SDL_GetError());
            return false;
        }
        if (!options_.icon.empty()) SetIcon(options_.icon);
        if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || HasGpuRenderNode())
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        error = fmt::format("no renderer could be created: {}", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    auto renderer = std::make_unique<SdlRenderer>(sdlRenderer_, options.font, options.boldFont);
    if (!renderer->Open(error)) return false;
    renderer->SetTargetSurface(surface_);
    renderer_ = &engine.AddSystem(std::move(renderer));
    // A window draws in real time: art missed after a scene's first frame is made on the
    // workers instead of stalling the frame. Off screen every frame waits for its art.
    renderer_->SetAsyncRasters(!options.offscreen);
    renderer_->SetStatsOverlay(options.statsOverlay);
    FrameStats::Instance().SetBudget(1.0 / std::max(1, options.fps));
    // Pad mappings shipped with the game, then the player's own, which win.
    std::vector<std::filesystem::path> mappings{Resources::Path("gamecontrollerdb.txt")};
    if (!options.dataDir.empty()) mappings.push_back(options.dataDir / "gamecontrollerdb.txt");
    input_ = std::make_unique<SdlInput>(mappings);
    screenshotKey_ = std::make_unique<ScreenshotKey>(options.dataDir);
#ifdef __EMSCRIPTEN__
    // After the input, which starts out without a sensor: the page may know of one already.
    if (!options.offscreen) {
        WebPage::StartMotion();
        WebPage::KeepSaves();
    }
#endif
    Screen::SetFullScreen(window_ && options_.fullscreen);
    UpdateScreenSize();
    lastStart_ = nextTurn_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlDevice::UpdateScreenSize() {
    int w = options_.width, h = options_.height;
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    if (w != Screen::deviceWidth() || h != Screen::deviceHeight()) {
        // Sizes a finger presses are counted in the page's own pixels, not the device's.
        if (window_) Screen::SetDpi(WebPage::Dpi());
        Screen::SetSize(w, h);
        Screen::SetSafeArea(options_.offscreen ? Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}
                                               : WebPage::SafeArea(w, h));
        if (renderer_) renderer_->OnResize();
    }
}

bool SdlDevice::IsFullScreen() const {
#ifdef __EMSCRIPTEN__
    if (window_) return WebPage::IsFullScreen();
#endif
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlDevice::SetFullScreen(bool on) {
    if (!window_) return;
#ifdef __EMSCRIPTEN__
    // The page goes full screen, so its own controls and the canvas's sizing stay as they are.
    WebPage::SetFullScreen(on);
#else
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#endif
    Screen::SetFullScreen(on);
    if (options_.rememberWindow) WindowPrefs::StoreFullScreen(on);
}

void SdlDevice::ToggleFullscreen() { SetFullScreen(!IsFullScreen()); }

void SdlDevice::ApplyFullScreenSetting() {
    if (window_ && Screen::fullScreen() != IsFullScreen()) SetFullScreen(Screen::fullScreen());
}

void SdlDevice::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            // The size the player dragged the window to; full screen's size is the screen's.
            if (options_.rememberWindow && !IsFullScreen()) WindowPrefs::StoreSize(e.window.data1, e.window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: InputFeed::FocusLost(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: InputFeed::FocusGained(); break;
#ifdef __EMSCRIPTEN__
        // A hidden tab (another tab chosen, the phone locked) is a window gone away.
        case SDL_WINDOWEVENT_HIDDEN: InputFeed::FocusLost(); break;
        case SDL_WINDOWEVENT_SHOWN: InputFeed::FocusGained(); break;
#endif
        default: break;
    }
}

void SdlDevice::ApplySleepSetting() {
    // A scene that must not let the screen dim (level play) asks for NeverSleep.
    const int wanted = Screen::sleepTimeout();
    if (wanted == appliedSleep_) return;
    appliedSleep_ = wanted;
    if (wanted == Screen::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Sleeps until the next frame is due. The sleep ends a little early and the last fraction of a
// millisecond is waited out in a loop (a sleep may overshoot by a tenth of a millisecond or so),
// so the pacing costs almost no processor time. Turns are a fixed period apart, so an
// oversleep is made up by the next frame rather than drifting; a frame later than a whole
// period starts the count afresh.
void SdlDevice::WaitForFrameTurn() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto period = static_cast<Uint64>(freq / std::max(1, options_.fps));
    constexpr double kSpinSeconds = 0.0002;
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= nextTurn_) break;
        const double left = static_cast<double>(nextTurn_ - now) / freq;
        if (left > kSpinSeconds) std::this_thread::sleep_for(std::chrono::duration<double>(left - kSpinSeconds));
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    nextTurn_ += period;
    if (nextTurn_ < now) nextTurn_ = now + period;
}

bool SdlDevice::RunFrame() {
    if (closed_ || engine_->quitRequested()) return false;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / std::max(1, options_.fps);
    // In the browser the page's animation frames set the pace.
    if (!options_.offscreen && !WebPage::kInBrowser) WaitForFrameTurn();
    const Uint64 start = SDL_GetPerformanceCounter();
    // Whole tenths of a millisecond: a recording of the run keeps each step in a byte or two.
    const double interval = std::round(static_cast<double>(start - lastStart_) / freq * 1e4) / 1e4;
    lastStart_ = start;
    const std::string sceneName = SceneManager::activeScene().name();  // the frame may load another

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e);
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            ToggleFullscreen();
            continue;  // the toggle is the window's, not the game's
        }
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F12) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat && screenshotKey_) screenshotKey_->Request();
            continue;  // the screenshot key is the device's too
        }
        if (input_) input_->Handle(e);
        if (onEvent_) onEvent_(e);
    }
    if (input_) input_->Poll();
    if (closed_ || engine_->quitRequested()) return false;
    ApplySleepSetting();
    ApplyFullScreenSetting();

    // Game time advances by the real time between frames (a fixed step off screen).
    const double dt = options_.offscreen || frames_ == 0 ? target : interval;
    engine_->Frame(dt);
    if (screenshotKey_) screenshotKey_->AfterDraw(*renderer_);
    if (!options_.offscreen) SDL_RenderPresent(sdlRenderer_);
    const double work = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
    FrameStats::Instance().Record(sceneName, work, frames_ == 0 ? 0.0 : interval);
    if (frames_ == 0 && !options_.offscreen) WebPage::FirstFrameShown();
    ++frames_;
    return !closed_ && !engine_->quitRequested();
}

}  // namespace engine::sdl
