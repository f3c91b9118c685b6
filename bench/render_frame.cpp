// What a busy level frame costs to draw at 1920x1080, side by side in one run:
//   BM_EngineFrame     the engine's whole frame on the SDL device, drawing what the game draws: a
//                      full-screen level background, 30 chickens (a third of them facing left),
//                      24 splats stretched wider than their drawing, and 20 coloured HUD labels
//                      with an outline and a drop shadow, then present;
//   BM_PlainSdlFrame   a hand-written SDL program drawing the same final pixels the plain way:
//                      SDL_image rasters at the drawn size (which keep their proportions, so the
//                      splats are stretched by SDL), mirrored copies, and each label as a white
//                      texture copied with colour modulation for its shadow, its four outline
//                      offsets and itself;
//   BM_ClearAndPresent the floor: clear the window and present it.
// The engine should take no longer than the hand-written program (a ratio of at most 1.0).
//
// Run it in a real window with the software renderer:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench_render_frame
// (set COOPSHOT_BENCH_DEFAULT_RENDERER=1 to let SDL pick its default renderer instead).
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/device/sdl/SdlDevice.h"
#include "engine/input/InputMapper.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kPixelsPerUnit = kHeight / 10.0f;  // camera size 5

// --- The picture both programs draw ------------------------------------------------------------

struct WorldSprite {
    std::string path;
    float x, y;  // world centre
    float scale;
    bool flipX;
    float stretchX = 1;  // extra width over the drawing's proportions
};
struct Label {
    std::string text;
    float x, y, w, h;  // UI box, pixels from the top left (the canvas scale is 1 at 1080p)
};
struct Picture {
    std::vector<WorldSprite> sprites;  // back to front
    std::vector<Label> labels;
};

const Picture& ThePicture() {
    static const Picture p = [] {
        Picture pic;
        pic.sprites.push_back({"art/levels/plain_crazy", 0, 0, 1, false});
        static const char* kinds[] = {"basic", "bunker", "helicopter", "ninja", "police",
                                      "riot",  "robot",  "rocket",     "tank"};
        for (int i = 0; i < 30; ++i) {
            const float x = -8.0f + static_cast<float>(i % 10) * 1.75f + static_cast<float>(i / 10) * 0.4f;
            const float y = -3.4f + static_cast<float>(i / 10) * 2.6f;
            pic.sprites.push_back({std::string("art/chickens/") + kinds[i % 9] + "_walk1", x, y, 1, i % 3 == 1});
        }
        for (int i = 0; i < 24; ++i) {
            const float x = -7.2f + static_cast<float>(i % 8) * 2.05f;
            const float y = -3.0f + static_cast<float>(i / 8) * 3.0f;
            pic.sprites.push_back({"art/items/splat" + std::to_string(i % 4 + 1), x, y, 0.6f, false, 1.3f});
        }
        for (int i = 0; i < 20; ++i) {
            const float x = 40.0f + static_cast<float>(i % 4) * 470.0f;
            const float y = 30.0f + static_cast<float>(i / 4) * 200.0f;
            pic.labels.push_back(
                {"Player " + std::to_string(i % 2 + 1) + "  " + std::to_string(1000 * (i + 3)), x, y, 440, 60});
        }
        return pic;
    }();
    return p;
}

constexpr int kFontSize = 36;
// The HUD's look: warm white text, a dark brown rim and shadow.
constexpr SDL_Color kTextColour{255, 244, 214, 255};
constexpr SDL_Color kRimColour{58, 36, 18, 255};
constexpr SDL_Color kShadowColour{40, 24, 12, 255};
constexpr int kRim = 2;     // max(1, 36 / 18)
constexpr int kShadow = 2;  // max(1, 36 / 16)

void UseSoftwareRenderer() {
    // Without this hint a software renderer under X draws through a hidden GL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* keep = std::getenv("COOPSHOT_BENCH_DEFAULT_RENDERER");
    if (!keep || std::string(keep) != "1") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

void ReportRenderer(benchmark::State& state, SDL_Renderer* r) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name ? info.name : "?");
}

// --- (a) the engine ----------------------------------------------------------------------------

void BuildPicture(engine::Scene& s) {
    auto& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = 5;
    int order = -100;
    for (const WorldSprite& w : ThePicture().sprites) {
        auto& go = s.CreateObject(w.path);
        go.transform().SetPosition({w.x, w.y, 0});
        go.transform().SetLocalScale({w.scale * w.stretchX, w.scale, 1});
        auto& sr = go.AddComponent<engine::SpriteRenderer>();
        sr.sprite = engine::SpriteLibrary::Load(w.path);
        sr.flipX = w.flipX;
        sr.sortingOrder = order++;
    }
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    for (const Label& l : ThePicture().labels) {
        auto& go = s.CreateObject("Label", &canvas.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetAnchors({0, 1}, {0, 1});
        rt.pivot = {0, 1};
        rt.anchoredPosition = {l.x, -l.y};
        rt.sizeDelta = {l.w, l.h};
        auto& t = go.AddComponent<engine::Text>();
        t.text = l.text;
        t.fontSize = kFontSize;
        t.alignment = engine::TextAnchor::MiddleLeft;
        t.color = {kTextColour.r / 255.0f, kTextColour.g / 255.0f, kTextColour.b / 255.0f, 1};
        t.outline = true;
        t.effectColor = {kRimColour.r / 255.0f, kRimColour.g / 255.0f, kRimColour.b / 255.0f, 1};
        t.shadow = true;
    }
}

void BM_EngineFrame(benchmark::State& state) {
    UseSoftwareRenderer();
    engine::Screen::Reset();
    engine::Engine eng;
    engine::InstallStandardSystems(eng);
    {
        engine::sdl::SdlDevice device;
        engine::sdl::SdlDeviceOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.fps = 1000000;  // no pacing: measure the work, not the frame cap
        std::string error;
        if (!device.Open(eng, o, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        ReportRenderer(state, device.renderer().renderer());
        engine::SceneManager::Register("RenderBench", BuildPicture);
        eng.scenes().LoadNow("RenderBench");
        for (int i = 0; i < 3; ++i) device.RunFrame();  // rasterise every sprite and label once
        const auto rasters = device.renderer().sprites().rasterCount();
        for (auto _ : state) device.RunFrame();
        state.counters["rasters_in_loop"] = static_cast<double>(device.renderer().sprites().rasterCount() - rasters);
        state.counters["screen_w"] = engine::Screen::width();
    }
    engine::InputMapper::Instance().Reset();
}

// --- (b) the same picture by hand ------------------------------------------------------------

struct PlainSdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) error = SDL_GetError();
        return renderer != nullptr;
    }
    ~PlainSdl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

struct Drawn {
    SDL_Texture* texture = nullptr;
    SDL_Rect dst{};
    bool flipX = false;
    bool label = false;
};

std::vector<Drawn> RasterisePicture(SDL_Renderer* r, TTF_Font* font) {
    std::vector<Drawn> out;
    for (const WorldSprite& w : ThePicture().sprites) {
        auto sprite = engine::SpriteLibrary::Load(w.path);  // only for its size
        const float wpx = sprite->worldSize().x * w.scale * w.stretchX * kPixelsPerUnit;
        const float hpx = sprite->worldSize().y * w.scale * kPixelsPerUnit;
        Drawn d;
        d.dst = {static_cast<int>(std::lround(kWidth / 2.0f + w.x * kPixelsPerUnit - wpx / 2)),
                 static_cast<int>(std::lround(kHeight / 2.0f - w.y * kPixelsPerUnit - hpx / 2)),
                 static_cast<int>(std::lround(wpx)), static_cast<int>(std::lround(hpx))};
        SDL_RWops* rw = SDL_RWFromFile(sprite->file.c_str(), "rb");
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, d.dst.w, d.dst.h);
        SDL_RWclose(rw);
        d.texture = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        d.flipX = w.flipX;
        out.push_back(d);
    }
    for (const Label& l : ThePicture().labels) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, l.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(l.w));
        Drawn d;
        d.dst = {static_cast<int>(l.x), static_cast<int>(std::lround(l.y + (l.h - static_cast<float>(s->h)) / 2)), s->w,
                 s->h};
        d.texture = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        d.label = true;
        out.push_back(d);
    }
    return out;
}

void BM_PlainSdlFrame(benchmark::State& state) {
    UseSoftwareRenderer();
    PlainSdl sdl;
    std::string error;
    if (!sdl.Open(error) || (!TTF_WasInit() && TTF_Init() != 0)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ReportRenderer(state, sdl.renderer);
    TTF_Font* font = TTF_OpenFont(engine::sdl::TextCache::kDefaultFont, kFontSize);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    const std::vector<Drawn> picture = RasterisePicture(sdl.renderer, font);
    for (auto _ : state) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        for (const Drawn& d : picture) {
            if (d.label) {
                // Shadow, four outline offsets, then the text: each a colour-modulated copy.
                auto copy = [&](SDL_Color c, int dx, int dy) {
                    SDL_SetTextureColorMod(d.texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(d.texture, c.a);
                    const SDL_Rect at{d.dst.x + dx, d.dst.y + dy, d.dst.w, d.dst.h};
                    SDL_RenderCopy(sdl.renderer, d.texture, nullptr, &at);
                };
                for (auto [dx, dy] : {std::pair{-kRim, 0}, {kRim, 0}, {0, -kRim}, {0, kRim}}) copy(kRimColour, dx, dy);
                copy(SDL_Color{kShadowColour.r, kShadowColour.g, kShadowColour.b, 153}, kShadow, kShadow);
                copy(kTextColour, 0, 0);
            } else if (d.flipX)
                SDL_RenderCopyEx(sdl.renderer, d.texture, nullptr, &d.dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
            else
                SDL_RenderCopy(sdl.renderer, d.texture, nullptr, &d.dst);
        }
        SDL_RenderPresent(sdl.renderer);
    }
    for (const Drawn& d : picture) SDL_DestroyTexture(d.texture);
    TTF_CloseFont(font);
}

// --- (c) the floor -----------------------------------------------------------------------------

void BM_ClearAndPresent(benchmark::State& state) {
    UseSoftwareRenderer();
    PlainSdl sdl;
    std::string error;
    if (!sdl.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ReportRenderer(state, sdl.renderer);
    for (auto _ : state) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        SDL_RenderPresent(sdl.renderer);
    }
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
