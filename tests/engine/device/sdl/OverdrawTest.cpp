// Each pixel drawn once where it can be: opaque art copied, what an opaque layer covers neither
// cleared nor filled, a static layer drawn once and copied, and the blended share of each frame
// reported with the frame figures. The picture stays what it was.
#include <gtest/gtest.h>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/FrameStats.h"
#include "engine/device/sdl/SpriteRasterCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/device/sdl/SdlFixture.h"

namespace engine::testing {
namespace {

Image& AddPanel(Scene& s, GameObject& canvas, const std::string& name, Vector2 size, Color color) {
    auto& panel = s.CreateObject(name, &canvas.transform());
    panel.AddComponent<RectTransform>().sizeDelta = size;
    auto& image = panel.AddComponent<Image>();
    image.color = color;
    return image;
}

class Overdraw : public SdlDeviceTest {
protected:
    Overdraw() { FrameStats::Instance().Reset(); }
    ~Overdraw() override { FrameStats::Instance().Reset(); }
    static double PerFrame(const char* figure) {
        const auto lines = FrameStats::Instance().JsonLines();
        EXPECT_FALSE(lines.empty());
        if (lines.empty()) return -1;
        const auto j = nlohmann::json::parse(lines.back());
        EXPECT_TRUE(j.contains(figure)) << j.dump();
        return j.value(figure, -1.0);
    }
    static double BlendedScreens() { return PerFrame("blended_screens_per_frame"); }
    // A 20 x 10 world-unit opaque backdrop: it covers the whole 1920x1080 view.
    SpriteRef Backdrop() {
        return Svg("backdrop", "<rect width=\"2000\" height=\"1000\" fill=\"#0000ff\"/>", 2000, 1000);
    }
};

// --- Blended screens per frame -----------------------------------------------------------------

struct BlendCase {
    const char* name;
    float panelAlpha;  // a 960x540 UI panel over an opaque backdrop (0: none)
    bool fullShade;    // a half-dark shade over the whole window
    double screens;    // blended window areas per frame
};

class BlendedShare : public Overdraw, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendedShare, IsReportedPerFrame) {
    const BlendCase& c = GetParam();
    build = [&](Scene& s) {
        AddCamera(s);
        AddSprite(s, "Backdrop", Backdrop(), {0, 0, 0});
        auto& canvas = AddCanvas(s);
        if (c.panelAlpha > 0) AddPanel(s, canvas, "Panel", {960, 540}, Color{1, 0, 0, c.panelAlpha});
        if (c.fullShade) {
            auto& shade = s.CreateObject("Shade", &canvas.transform());
            auto& rt = shade.AddComponent<RectTransform>();
            rt.SetAnchors({0, 0}, {1, 1});
            rt.sizeDelta = {0, 0};
            shade.AddComponent<Image>().color = Color{0, 0, 0, 0.5f};
        }
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(5);
    EXPECT_NEAR(BlendedScreens(), c.screens, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Layers, BlendedShare,
                         ::testing::Values(BlendCase{"opaque_backdrop_is_copied", 0, false, 0.0},
                                           BlendCase{"opaque_panel_is_a_plain_fill", 1, false, 0.0},
                                           BlendCase{"half_clear_panel_blends_a_quarter", 0.5f, false, 0.25},
                                           BlendCase{"shade_blends_the_window", 0, true, 1.0}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Clear and camera fill -----------------------------------------------------------------------

struct CoverCase {
    const char* name;
    float spriteScale;  // of a 20 x 10 unit backdrop at the origin
    Rect cameraRect;    // viewport fractions
    // Expected colour at three points (top-left origin): 'b' backdrop, 'r' camera fill, 'k' black.
    char left, centre, right;
    double cleared;  // window areas cleared or filled per frame
};

class Cover : public Overdraw, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Cover, OnlyWhatNothingCoversShowsTheFillOrTheClear) {
    const CoverCase& c = GetParam();
    SpriteRenderer* backdrop = nullptr;
    build = [&](Scene& s) {
        Camera& cam = AddCamera(s);
        cam.backgroundColor = Color{1, 0, 0, 1};
        cam.rect = c.cameraRect;
        backdrop = &AddSprite(s, "Backdrop", Backdrop(), {0, 0, 0});
        backdrop->gameObject().transform().SetLocalScale({c.spriteScale, c.spriteScale, 1});
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(3);
    EXPECT_NEAR(PerFrame("cleared_screens_per_frame"), c.cleared, 0.01);
    auto colour = [](const Frame& f, int x, int y) {
        if (f.B(x, y) > 200 && f.R(x, y) < 50) return 'b';
        if (f.R(x, y) > 200 && f.B(x, y) < 50) return 'r';
        if (f.R(x, y) < 20 && f.G(x, y) < 20 && f.B(x, y) < 20) return 'k';
        return '?';
    };
    const Frame f = Read();
    EXPECT_EQ(colour(f, 10, 540), c.left);
    EXPECT_EQ(colour(f, 960, 540), c.centre);
    EXPECT_EQ(colour(f, 1910, 540), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Views, Cover,
    ::testing::Values(CoverCase{"backdrop_covers_all", 1, {0, 0, 1, 1}, 'b', 'b', 'b', 0.0},
                      CoverCase{"narrow_backdrop_leaves_the_fill", 0.5f, {0, 0, 1, 1}, 'r', 'b', 'r', 1.0},
                      CoverCase{"half_camera_leaves_the_clear", 1, {0, 0, 0.5f, 1}, 'b', 'k', 'k', 1.0}),
    [](const auto& test) { return std::string(test.param.name); });

// --- Static layers -------------------------------------------------------------------------------

TEST_F(Overdraw, AStaticLayerIsCopiedAndRedrawnWhenWhatItCoversChanges) {
    SpriteRenderer* mover = nullptr;
    Image* shade = nullptr;
    build = [&](Scene& s) {
        AddCamera(s);
        AddSprite(s, "Backdrop", Backdrop(), {0, 0, 0});
        mover = &AddSprite(s, "Mover", Square("mover", "#00ff00"), {-4, 0, 0}, 1);
        auto& canvas = AddCanvas(s);
        shade = &AddPanel(s, canvas, "Shade", {1920, 1080}, Color{0, 0, 0, 0.5f});
        shade->staticLayer = true;
        AddPanel(s, canvas, "Card", {400, 200}, Color{1, 1, 1, 0.5f});
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(1);
    const Frame first = Read();  // drawn as it is (the layer is not made yet)
    Frames(29);
    const Frame copied = Read();
    EXPECT_EQ(copied.argb, first.argb) << "the copied layer must look as the layer drawn";
    // One shade blended to make the layer (and one drawn as it is), then copies: the card alone.
    const double card = 400.0 * 200 / (1920.0 * 1080);
    EXPECT_LT(BlendedScreens(), 3.0 / 30 + card + 0.01);

    // The world under the shade moves: the layer follows at once.
    mover->gameObject().transform().SetPosition({4, 0, 0});
    Frames(1);
    const Frame moved = Read();
    EXPECT_GT(moved.G(960 + 4 * 108, 540), 100) << "the moved sprite shows through the shade";
    EXPECT_LT(moved.G(960 - 4 * 108, 540), 20) << "nothing is left where it was";
    // Hidden, the layer is no longer shown.
    shade->gameObject().SetActive(false);
    Frames(1);
    EXPECT_GT(Read().G(960 + 4 * 108, 540), 200);
}

// --- Level backgrounds are opaque to their edges ---------------------------------------------------

TEST(LevelBackgrounds, AreOpaqueToEveryEdgeSoTheyAreCopied) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(COOPSHOT_SOURCE_RESOURCES) + "/art/levels")) {
        if (entry.path().extension() != ".svg") continue;
        // The size a level is drawn at in a 1080-line window.
        SDL_Surface* s = sdl::SpriteRasterCache::Rasterise(entry.path().string(), 3840, 1080);
        ASSERT_NE(s, nullptr) << entry.path();
        ASSERT_TRUE(s->format->Amask);
        int clear = 0, firstX = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint32 p =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
                if ((p & s->format->Amask) != s->format->Amask && clear++ == 0) firstX = x;
            }
        EXPECT_EQ(clear, 0) << entry.path().filename() << ": not opaque, first at x = " << firstX;
        SDL_FreeSurface(s);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace engine::testing
