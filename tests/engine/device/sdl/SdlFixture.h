#pragma once
// The real SDL device on an off-screen surface (or a dummy-driver window), an engine with the
// standard systems, a scene the test builds, SVG fixtures in a temporary folder and reading
// back what was drawn.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/sdl/SdlDevice.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

namespace engine::testing {

/// What the renderer holds, read back as ARGB.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    int R(int x, int y) const { return (At(x, y) >> 16) & 0xff; }
    int G(int x, int y) const { return (At(x, y) >> 8) & 0xff; }
    int B(int x, int y) const { return At(x, y) & 0xff; }
};

/// A pixel-space box, top-left origin as SDL counts; empty when nothing matched.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    int count = 0;
    bool empty() const { return count == 0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class SdlDeviceTest : public ::testing::Test {
protected:
    // Declared before the device, so the device (and its SDL renderer) goes first.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<sdl::SdlDevice> device;
    TempDir dir;
    std::function<void(Scene&)> build = [](Scene&) {};

    SdlDeviceTest() {
        // No real display: the same pixels on every machine (ctest sets it too).
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Screen::Reset();
        Input::Reset();
        InputMapper::Instance().Reset();
    }
    ~SdlDeviceTest() override {
        device.reset();
        engine.reset();
        InputMapper::Instance().Reset();
        Input::Reset();
        Screen::Reset();
    }

    /// Opens the device (off screen unless `window`), then builds the scene.
    void Open(int width = 1920, int height = 1080, bool window = false) {
        engine = std::make_unique<Engine>();
        InstallStandardSystems(*engine);
        device = std::make_unique<sdl::SdlDevice>();
        sdl::SdlDeviceOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = !window;
        std::string error;
        ASSERT_TRUE(device->Open(*engine, options, error)) << error;
        SceneManager::Register("SdlDeviceTest", [this](Scene& s) { build(s); });
        engine->scenes().LoadNow("SdlDeviceTest");
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(device->RunFrame());
    }

    /// Writes an SVG fixture and loads it as a sprite.
    SpriteRef Svg(const std::string& name, const std::string& body, int w, int h) {
        const auto path = dir / (name + ".svg");
        std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                            << "\" viewBox=\"0 0 " << w << ' ' << h << "\">" << body << "</svg>\n";
        SpriteRef s = SpriteLibrary::Load(path.string());
        EXPECT_NE(s, nullptr) << path;
        return s;
    }
    /// One world unit square in a solid colour ("#rrggbb").
    SpriteRef Square(const std::string& name, const std::string& colour) {
        return Svg(name, "<rect width=\"100\" height=\"100\" fill=\"" + colour + "\"/>", 100, 100);
    }

    /// A camera of size 5 at `position` with a black background.
    static Camera& AddCamera(Scene& s, Vector3 position = {0, 0, -10}) {
        auto& go = s.CreateObject("Main Camera");
        go.tag = "MainCamera";
        go.transform().SetPosition(position);
        auto& cam = go.AddComponent<Camera>();
        cam.orthographicSize = 5;
        cam.backgroundColor = Color{0, 0, 0, 1};
        return cam;
    }
    static SpriteRenderer& AddSprite(Scene& s, const std::string& name, SpriteRef sprite, Vector3 position,
                                     int order = 0) {
        auto& go = s.CreateObject(name);
        go.transform().SetPosition(position);
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.sprite = std::move(sprite);
        sr.sortingOrder = order;
        return sr;
    }

    Frame Read() const {
        Frame f;
        SDL_Renderer* r = device->renderer().renderer();
        EXPECT_EQ(SDL_GetRendererOutputSize(r, &f.width, &f.height), 0) << SDL_GetError();
        f.argb.resize(static_cast<std::size_t>(f.width) * f.height);
        EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, f.argb.data(), f.width * 4), 0)
            << SDL_GetError();
        return f;
    }

    /// The bounding box of every pixel for which `match(r, g, b)` holds.
    template <class Match>
    static PixelBox Find(const Frame& f, Match match) {
        PixelBox box{f.width, f.height, -1, -1, 0};
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (match(f.R(x, y), f.G(x, y), f.B(x, y))) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                    ++box.count;
                }
        return box;
    }
    static bool Red(int r, int g, int b) { return r > 160 && g < 90 && b < 90; }
    static bool Green(int r, int g, int b) { return g > 160 && r < 90 && b < 90; }
    static bool Blue(int r, int g, int b) { return b > 160 && r < 90 && g < 90; }
    static bool Lit(int r, int g, int b) { return r + g + b > 3 * 100; }
};

/// Expects `box` to cover the pixel rectangle [left, right) x [top, bottom) within `slack` pixels
/// on every edge (anti-aliased edges may fall either way).
inline void ExpectCovers(const PixelBox& box, float left, float top, float right, float bottom, float slack = 1.5f) {
    ASSERT_FALSE(box.empty()) << "nothing of the expected colour was drawn";
    EXPECT_NEAR(box.left, left, slack);
    EXPECT_NEAR(box.top, top, slack);
    EXPECT_NEAR(box.right + 1, right, slack);
    EXPECT_NEAR(box.bottom + 1, bottom, slack);
    // Solid: nearly every pixel inside the box has the colour (holes would mean a bad raster).
    EXPECT_GE(box.count, static_cast<int>(0.97f * (right - left) * (bottom - top)));
}

/// A UI canvas at the scene's root, for the images and texts a test draws.
inline GameObject& AddCanvas(Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    return canvas;
}

}  // namespace engine::testing
