/*
 * Checks where UI elements land on the screen and in what order they are drawn, using small scenes
 * made in code. Each scene is filled in through `build`, which Load() runs once the canvas exists;
 * the lambdas write element pointers into variables that are null until then, so those are read
 * only after Load(). Sizes and positions go in as UI units and come out of WorldRect() as pixels
 * from the bottom left, hence the canvas scale in the expected values. Tests that set no screen
 * size count on 1920x1080, where the scale is 1 and the centre is (960, 540).
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct ScreenCase {
    int w, h;
    // The smaller of w/1920 and h/1080: 2400x1080 gives min(1.25, 1) = 1, and 1000x2000 gives
    // min(0.52, 1.85) = 0.52.
    float scale;  // expected canvas scale: the reference 1920x1080 always fits
};

// UiTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Anchors : public UiTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    RectTransform *stretch = nullptr, *corner = nullptr, *centre = nullptr;
    void SetUp() override {
        Screen::SetSize(GetParam().w, GetParam().h);
        build = [&](Scene& s) {
            stretch = &Element(s, "Stretch", *canvas).GetComponent<RectTransform>()[0];
            stretch->Stretch();
            // Both offsets point inwards: 10 + 30 units come off the width and 20 + 40 off the
            // height.
            stretch->SetOffsetMin({10, 20});
            stretch->SetOffsetMax({-30, -40});
            corner = &Element(s, "Corner", *canvas, {-10, -10}, {200, 100}).GetComponent<RectTransform>()[0];
            corner->SetAnchors({1, 1}, {1, 1});
            // With anchors and pivot all at the top right, the position (-10, -10) places the
            // element's own top right corner.
            corner->pivot = {1, 1};
            centre = &Element(s, "Centre", *canvas, {0, 0}, {300, 150}).GetComponent<RectTransform>()[0];
        };
        Load();
    }
};

void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST_P(Anchors, StretchCornerAndCentreFollowTheScreen) {
    const float W = static_cast<float>(GetParam().w), H = static_cast<float>(GetParam().h), s = GetParam().scale;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), s, 1e-4f);
    ExpectRect(stretch->WorldRect(), {10 * s, 20 * s, W - 40 * s, H - 60 * s});
    // The right edge is at W - 10s and the width is 200s, so x is W - 210s: 1140 on the 1280x720
    // screen.
    ExpectRect(corner->WorldRect(), {W - 210 * s, H - 110 * s, 200 * s, 100 * s});
    ExpectRect(centre->WorldRect(), {W / 2 - 150 * s, H / 2 - 75 * s, 300 * s, 150 * s});
    EXPECT_NEAR(centre->rect().width, 300, 1e-3f);  // UI units do not change with the screen
}

INSTANTIATE_TEST_SUITE_P(Screens, Anchors,
                         ::testing::Values(ScreenCase{1920, 1080, 1}, ScreenCase{1280, 720, 2.0f / 3},
                                           ScreenCase{2400, 1080, 1}, ScreenCase{1000, 2000, 1000.0f / 1920}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "Screen" + std::to_string(c.w) + "x" + std::to_string(c.h);
                         });

TEST_F(UiTest, SafeAreaAnchorsFitAChildIntoTheSafeRectangle) {
    Screen::SetSize(1000, 2000);
    Screen::SetSafeArea({0, 100, 1000, 1800});
    RectTransform* safe = nullptr;
    RectTransform* inner = nullptr;
    build = [&](Scene& s) {
        safe = &s.CreateObject("SafeArea", &canvas->transform()).AddComponent<RectTransform>();
        safe->Stretch();
        inner = &Element(s, "Bottom", safe->gameObject(), {0, 0}, {0, 50}).GetComponent<RectTransform>()[0];
        inner->SetAnchors({0, 0}, {1, 0});
        inner->pivot = {0.5f, 0};
    };
    Load();
    const Rect r = Screen::safeArea();
    // Anchors are fractions of the parent, here the whole screen, so the pixel rectangle is
    // divided by the screen size: y runs from 0.05 to 0.95.
    safe->SetAnchors({r.x / 1000, r.y / 2000}, {(r.x + r.width) / 1000, (r.y + r.height) / 2000});
    ExpectRect(safe->WorldRect(), {0, 100, 1000, 1800});
    const float s = 1000.0f / 1920;
    ExpectRect(inner->WorldRect(), {0, 100, 1000, 50 * s});
}

TEST_F(UiTest, DrawListFollowsCanvasOrderThenHierarchyAndSkipsHiddenElements) {
    build = [&](Scene& s) {
        auto& top = s.CreateObject("TopCanvas");
        // This canvas is filled before Panel is created, so only its sorting order can put OnTop
        // last.
        top.AddComponent<Canvas>().sortingOrder = 5;
        Element(s, "OnTop", top).AddComponent<Image>();
        auto& panel = Element(s, "Panel", *canvas);
        panel.AddComponent<Image>();
        auto& label = Element(s, "Label", panel);
        label.AddComponent<Text>().text = "Play";
        // From here on, four ways to be left out: zero alpha, a disabled component, an inactive
        // object and a label without text.
        Element(s, "Clear", panel).AddComponent<Image>().color.a = 0;
        Element(s, "Off", panel).AddComponent<Image>().SetEnabled(false);
        Element(s, "Hidden", panel).AddComponent<Image>().gameObject().SetActive(false);
        Element(s, "EmptyText", panel).AddComponent<Text>();
        auto& faded = Element(s, "Faded", *canvas);
        faded.AddComponent<CanvasGroup>().groupAlpha = 0.5f;
        Element(s, "InFaded", faded).AddComponent<Image>().color.a = 0.5f;
    };
    Load();
    std::vector<std::string> names;
    auto items = UiDrawList::Build();
    for (auto& i : items) names.push_back(i.object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Label", "InFaded", "OnTop"}));
    EXPECT_EQ(items[1].text, "Play");
    EXPECT_EQ(items[1].fontSize, 40);
    // The image's own alpha times its group's: 0.5 x 0.5.
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
}

TEST_F(UiTest, AVerticalLayoutStacksActiveChildrenFromTheTop) {
    GameObject* panel = nullptr;
    std::vector<RectTransform*> rows;
    build = [&](Scene& s) {
        panel = &Element(s, "Menu", *canvas, {0, 0}, {400, 600});
        auto& g = panel->AddComponent<LayoutGroup>();
        g.spacing = 20;
        g.paddingTop = 10;
        g.childAlignment = TextAnchor::UpperCenter;
        for (int i = 0; i < 3; ++i)
            rows.push_back(
                &Element(s, "Row" + std::to_string(i), *panel, {}, {300, 100}).GetComponent<RectTransform>()[0]);
    };
    Load();
    rows[1]->gameObject().SetActive(false);
    // No frame runs after the row is hidden, so the layout is rebuilt by hand before the
    // rectangles are read.
    RectTransform::ForceRebuildLayout(*panel->GetComponent<RectTransform>());
    const Rect menu = panel->GetComponent<RectTransform>()->WorldRect();
    ExpectRect(rows[0]->WorldRect(), {menu.x + 50, menu.yMax() - 110, 300, 100});
    // The hidden row takes up neither height nor spacing: 10 padding + 100 + 20 + 100 = 230 below
    // the top. Counted in, it would push this row to 350.
    ExpectRect(rows[2]->WorldRect(), {menu.x + 50, menu.yMax() - 230, 300, 100});
}

TEST_F(UiTest, LocalScaleGrowsAnElementAboutItsPivot) {
    RectTransform* rt = nullptr;
    build = [&](Scene& s) { rt = &Element(s, "Pop", *canvas, {0, 0}, {100, 100}).GetComponent<RectTransform>()[0]; };
    Load();
    rt->transform().SetLocalScale({2, 2, 1});
    // The pivot stays at (960, 540) and each side moves out from 50 to 100 pixels; growth from the
    // lower left corner would leave x at 910.
    ExpectRect(rt->WorldRect(), {860, 440, 200, 200});
}

}  // namespace
}  // namespace engine::testing
