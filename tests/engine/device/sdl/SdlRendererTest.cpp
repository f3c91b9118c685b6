// What the SDL renderer puts on the screen, read back pixel by pixel: world sprites through an
// orthographic camera of size 5 (108 pixels per world unit at 1080 lines, world origin at the
// centre), transparency, drawing order, mirroring, text and the UI's scaling with the window.
#include <gtest/gtest.h>

#include "engine/render/Gui.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/device/sdl/SdlFixture.h"
#include "tests/support/ParamName.h"

namespace engine::testing {
namespace {

// --- Placement -------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    Vector3 sprite;
    float scale;
    Vector3 camera;
    // Expected pixels, top-left origin: [left, right) x [top, bottom).
    float left, top, right, bottom;
};

class SpritePlacement : public SdlDeviceTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacement, LandsOnTheExpectedPixels) {
    const PlacementCase& c = GetParam();
    build = [&](Scene& s) {
        AddCamera(s, {c.camera.x, c.camera.y, -10});
        auto& sr = AddSprite(s, "Square", Square(std::string("red_") + c.name, "#ff0000"), c.sprite);
        sr.gameObject().transform().SetLocalScale({c.scale, c.scale, 1});
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(1);
    ExpectCovers(Find(Read(), Red), c.left, c.top, c.right, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(WorldToPixels, SpritePlacement,
                         ::testing::Values(
                             // A unit square at the origin: 108 pixels about the screen centre (960, 540).
                             PlacementCase{"centre", {0, 0, 0}, 1, {0, 0, 0}, 906, 486, 1014, 594},
                             // Up and right in the world is up and right on the screen (y flips).
                             PlacementCase{"up_right", {2, 1, 0}, 1, {0, 0, 0}, 1122, 378, 1230, 486},
                             PlacementCase{"down_left", {-7.5f, -3, 0}, 1, {0, 0, 0}, 96, 810, 204, 918},
                             PlacementCase{"scaled", {0, 0, 0}, 2, {0, 0, 0}, 852, 432, 1068, 648},
                             // The camera's position is the screen centre.
                             PlacementCase{"camera_moved", {3, -1, 0}, 1, {3, -1, 0}, 906, 486, 1014, 594}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Transparency ----------------------------------------------------------------------------

struct AlphaCase {
    float alpha;
    int red;  // the centre pixel's red channel over the black background
};

class SpriteAlpha : public SdlDeviceTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(SpriteAlpha, BlendsOverTheBackground) {
    build = [&](Scene& s) {
        AddCamera(s);
        AddSprite(s, "Square", Square("alpha", "#ff0000"), {0, 0, 0}).color.a = GetParam().alpha;
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(1);
    const Frame f = Read();
    EXPECT_NEAR(f.R(960, 540), GetParam().red, 3);
    EXPECT_EQ(f.G(960, 540), 0);
    if (GetParam().alpha == 0) {
        EXPECT_TRUE(Find(f, [](int r, int, int) { return r > 0; }).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Alpha, SpriteAlpha,
                         ::testing::Values(AlphaCase{0.0f, 0}, AlphaCase{0.5f, 128}, AlphaCase{1.0f, 255}),
                         [](const auto& test) { return "Alpha" + ::engine::testing::NumberName(test.param.alpha); });

// --- Drawing order ---------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    int redOrder, blueOrder;
    bool redFirst;  // created first
    bool redOnTop;
};

class SpriteOrder : public SdlDeviceTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SpriteOrder, SortingOrderThenCreationDecidesOverlap) {
    const OrderCase& c = GetParam();
    build = [&](Scene& s) {
        AddCamera(s);
        auto red = Square("order_red", "#ff0000"), blue = Square("order_blue", "#0000ff");
        // Half-overlapping, so both stay visible and only the shared part is decided by order.
        auto addRed = [&] { AddSprite(s, "Red", red, {-0.25f, 0, 0}, c.redOrder); };
        auto addBlue = [&] { AddSprite(s, "Blue", blue, {0.25f, 0, 0}, c.blueOrder); };
        if (c.redFirst) {
            addRed();
            addBlue();
        } else {
            addBlue();
            addRed();
        }
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(1);
    const Frame f = Read();
    const bool redAtCentre = Red(f.R(960, 540), f.G(960, 540), f.B(960, 540));
    const bool blueAtCentre = Blue(f.R(960, 540), f.G(960, 540), f.B(960, 540));
    EXPECT_EQ(redAtCentre, c.redOnTop);
    EXPECT_EQ(blueAtCentre, !c.redOnTop);
    EXPECT_TRUE(Red(f.R(960 - 70, 540), f.G(960 - 70, 540), f.B(960 - 70, 540)));
    EXPECT_TRUE(Blue(f.R(960 + 70, 540), f.G(960 + 70, 540), f.B(960 + 70, 540)));
}

INSTANTIATE_TEST_SUITE_P(Overlap, SpriteOrder,
                         ::testing::Values(OrderCase{"higher_order_wins", 2, 1, true, true},
                                           OrderCase{"higher_order_wins_created_first", 1, 2, false, false},
                                           OrderCase{"equal_later_created_wins", 0, 0, true, false},
                                           OrderCase{"equal_later_created_wins_red", 0, 0, false, true},
                                           OrderCase{"negative_orders", -5, -100, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Mirroring -------------------------------------------------------------------------------

struct FlipCase {
    const char* name;
    bool flipX;
    float scaleX;
    bool leftIsRed;
};

class SpriteFlip : public SdlDeviceTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlip, MirrorsAboutTheSpriteCentre) {
    const FlipCase& c = GetParam();
    build = [&](Scene& s) {
        AddCamera(s);
        // Two world units wide: a red left half and a blue right half.
        auto halves = Svg("halves",
                          "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                          "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/>",
                          200, 100);
        auto& sr = AddSprite(s, "Halves", halves, {0, 0, 0});
        sr.flipX = c.flipX;
        sr.gameObject().transform().SetLocalScale({c.scaleX, 1, 1});
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(1);
    const Frame f = Read();
    const PixelBox red = Find(f, Red), blue = Find(f, Blue);
    // The mirrored sprite keeps its place: 216 x 108 pixels about the centre.
    if (c.leftIsRed) {
        ExpectCovers(red, 852, 486, 960, 594);
        ExpectCovers(blue, 960, 486, 1068, 594);
    } else {
        ExpectCovers(blue, 852, 486, 960, 594);
        ExpectCovers(red, 960, 486, 1068, 594);
    }
}

INSTANTIATE_TEST_SUITE_P(FlipX, SpriteFlip,
                         ::testing::Values(FlipCase{"plain", false, 1, true}, FlipCase{"flipX", true, 1, false},
                                           FlipCase{"negative_scale", false, -1, false},
                                           FlipCase{"both_cancel", true, -1, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Text ------------------------------------------------------------------------------------

class SdlText : public SdlDeviceTest {};

TEST_F(SdlText, UiTextDrawsGlyphsInsideItsBoxAligned) {
    build = [&](Scene& s) {
        AddCamera(s);
        auto& canvas = AddCanvas(s);
        auto& label = s.CreateObject("Label", &canvas.transform());
        auto& rt = label.AddComponent<RectTransform>();
        rt.sizeDelta = {800, 120};  // centred: pixels [560, 1360) x [480, 600)
        auto& text = label.AddComponent<Text>();
        text.text = "Coop Shot 12345";
        text.fontSize = 60;
        text.alignment = TextAnchor::MiddleCenter;
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(1);
    const PixelBox lit = Find(Read(), Lit);
    ASSERT_FALSE(lit.empty());
    EXPECT_GT(lit.count, 2000);  // glyph strokes, not a stray dot
    EXPECT_GE(lit.left, 560);
    EXPECT_LE(lit.right, 1360);
    EXPECT_GE(lit.top, 480);
    EXPECT_LE(lit.bottom, 600);
    // Centred both ways, and as wide as fifteen characters at 60 px.
    EXPECT_NEAR((lit.left + lit.right) / 2.0, 960, 6);
    EXPECT_NEAR((lit.top + lit.bottom) / 2.0, 540, 8);
    EXPECT_GT(lit.width(), 350);
    EXPECT_GT(lit.height(), 30);
}

class LabelProbe final : public ComponentOf<LabelProbe> {
public:
    void OnGUI() override { Gui::Label({100, 50, 500, 80}, "Score 900", 40, Color{1, 1, 0, 1}, TextAnchor::UpperLeft); }
};

TEST_F(SdlText, GuiLabelDrawsFromTheTopLeftOfItsRect) {
    build = [&](Scene& s) {
        AddCamera(s);
        s.CreateObject("Probe").AddComponent<LabelProbe>();
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(2);  // the list is rebuilt each frame, not piled up
    const PixelBox yellow = Find(Read(), [](int r, int g, int b) { return r > 160 && g > 160 && b < 90; });
    ASSERT_FALSE(yellow.empty());
    EXPECT_GT(yellow.count, 500);
    EXPECT_GE(yellow.left, 100);
    EXPECT_LE(yellow.left, 106);  // upper left: starts at the rect's left edge
    EXPECT_GE(yellow.top, 50);
    EXPECT_LE(yellow.top, 70);
    EXPECT_LE(yellow.right, 600);
    EXPECT_LE(yellow.bottom, 130);
}

// The outline and the shadow are part of the label's picture: the rim shows around the glyphs
// in its colour, the glyphs in theirs, and a fade takes the whole label down together.
struct OutlineCase {
    const char* name;
    float alpha;
    bool rimShows, textShows;
};

class OutlinedLabel : public SdlDeviceTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlinedLabel, DrawsItsRimAroundItsGlyphs) {
    build = [&](Scene& s) {
        AddCamera(s);
        auto& canvas = AddCanvas(s);
        auto& label = s.CreateObject("Label", &canvas.transform());
        label.AddComponent<RectTransform>().sizeDelta = {800, 160};
        auto& text = label.AddComponent<Text>();
        text.text = "HHHH";
        text.fontSize = 90;
        text.bold = true;
        text.color = Color{1, 0, 0, GetParam().alpha};
        text.outline = true;
        text.effectColor = Color{0, 0, 1, 1};
        text.shadow = true;
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(1);
    const Frame f = Read();
    const PixelBox red = Find(f, Red), blue = Find(f, Blue);
    EXPECT_EQ(!red.empty() && red.count > 2000, GetParam().textShows);
    EXPECT_EQ(!blue.empty() && blue.count > 300, GetParam().rimShows);
    if (!red.empty() && !blue.empty()) {
        // The rim stands a few pixels out of the glyphs on every side.
        EXPECT_LT(blue.left, red.left);
        EXPECT_GT(blue.right, red.right);
        EXPECT_LT(blue.top, red.top);
        EXPECT_GT(blue.bottom, red.bottom);
        EXPECT_LE(red.left - blue.left, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Alpha, OutlinedLabel,
                         ::testing::Values(OutlineCase{"opaque", 1.0f, true, true},
                                           OutlineCase{"faded_out", 0.0f, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Panels ----------------------------------------------------------------------------------

struct PanelCase {
    const char* name;
    float alpha;
    int red, blue;  // the panel's centre over a blue world sprite
};

class UiPanel : public SdlDeviceTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(UiPanel, APlainPanelCoversOrBlendsByItsAlpha) {
    build = [&](Scene& s) {
        AddCamera(s);
        AddSprite(s, "Blue", Square("panel_blue", "#0000ff"), {0, 0, 0})
            .gameObject()
            .transform()
            .SetLocalScale({4, 4, 1});
        auto& canvas = AddCanvas(s);
        auto& panel = s.CreateObject("Panel", &canvas.transform());
        panel.AddComponent<RectTransform>().sizeDelta = {200, 200};
        panel.AddComponent<Image>().color = Color{1, 0, 0, GetParam().alpha};
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(1);
    const Frame f = Read();
    EXPECT_NEAR(f.R(960, 540), GetParam().red, 3);
    EXPECT_NEAR(f.B(960, 540), GetParam().blue, 3);
    EXPECT_EQ(f.B(960 + 150, 540), 255);  // beside the panel the sprite shows
}

INSTANTIATE_TEST_SUITE_P(Alpha, UiPanel,
                         ::testing::Values(PanelCase{"opaque", 1, 255, 0}, PanelCase{"half", 0.5f, 128, 127},
                                           PanelCase{"clear", 0, 0, 255}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- The UI follows the window size ----------------------------------------------------------

struct UiScaleCase {
    int width, height;
};

class UiScaling : public SdlDeviceTest, public ::testing::WithParamInterface<UiScaleCase> {};

TEST_P(UiScaling, ElementsCoverTheSameShareOfTheScreen) {
    build = [&](Scene& s) {
        AddCamera(s);
        auto& canvas = AddCanvas(s);
        // Left of and above the centre: [280, 680) x [170, 370) at 1920x1080.
        auto& panel = s.CreateObject("Panel", &canvas.transform());
        auto& a = panel.AddComponent<RectTransform>();
        a.anchoredPosition = {-480, 270};
        a.sizeDelta = {400, 200};
        panel.AddComponent<Image>().color = Color{1, 0, 0, 1};
        // Pinned to the top-right corner: [1580, 1880) x [40, 140) at 1920x1080.
        auto& badge = s.CreateObject("Badge", &canvas.transform());
        auto& b = badge.AddComponent<RectTransform>();
        b.SetAnchors({1, 1}, {1, 1});
        b.pivot = {1, 1};
        b.anchoredPosition = {-40, -40};
        b.sizeDelta = {300, 100};
        badge.AddComponent<Image>().color = Color{0, 1, 0, 1};
    };
    const auto [w, h] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(w, h));
    Frames(1);
    const Frame f = Read();
    ASSERT_EQ(f.width, w);
    const float sx = static_cast<float>(w) / 1920.0f, sy = static_cast<float>(h) / 1080.0f;
    ExpectCovers(Find(f, Red), 280 * sx, 170 * sy, 680 * sx, 370 * sy);
    ExpectCovers(Find(f, Green), 1580 * sx, 40 * sy, 1880 * sx, 140 * sy);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, UiScaling, ::testing::Values(UiScaleCase{1920, 1080}, UiScaleCase{1280, 720}),
                         [](const auto& test) {
                             return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
                         });

}  // namespace
}  // namespace engine::testing
