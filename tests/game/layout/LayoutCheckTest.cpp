// The layout check: which pairs and places it calls problems on small screens built for the
// purpose, and its walk through the real game in the real font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Find.h"
#include "engine/device/sdl/FontMeasurer.h"
#include "engine/device/sdl/SvgSampler.h"
#include "engine/device/sdl/TextCache.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/layout/LayoutCheck.h"
#include "game/scenes/GameScenes.h"
#include "game/uikit/ThumbSize.h"
#include "game/uikit/UiKit.h"
#include "tests/support/HalfEmMeasurer.h"
#include "tests/support/Harness.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;

using engine::testing::HalfEmMeasurer;

// One small screen and the verdict it must get. A case may cause one problem at most, because the
// test insists on exactly one line when a text is expected.
struct ScreenCase {
    const char* name;
    // Receives the scene and an empty canvas named "Canvas"; a case that needs a second canvas
    // adds it itself.
    std::function<void(Scene&, GameObject& canvas)> build;
    /// What the one expected line says; empty: no problem.
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// Size 40 is the starting size; the check's own cases rely on it when they work out whether a text
// fits its box.
engine::Text& Label(Scene& s, GameObject& parent, const std::string& name, UiRect rect, const std::string& text) {
    engine::Text& t = AddLabel(s, name, parent, rect, {.size = 40});
    t.text = text;
    return t;
}

// Centred on the canvas, its edges lie 500 to either side and 300 above and below, which the panel
// cases use to place things inside or across them.
GameObject& Panel(Scene& s, GameObject& canvas) {
    GameObject& panel = UiElement(s, "Panel", canvas, {{0, 0}, {1000, 600}});
    AddImage(panel, "art/ui/panel", false);
    return panel;
}

/// A label in `colour` (`size` px, optionally in an outline of `rim`) on a patch of `ground`.
void OnPatch(Scene& s, GameObject& canvas, engine::Color ground, engine::Color colour, int size,
             std::optional<engine::Color> rim = std::nullopt) {
    GameObject& patch = UiElement(s, "Patch", canvas, {{0, 0}, {900, 200}});
    patch.AddComponent<engine::Image>().color = ground;
    engine::Text& t = AddLabel(s, "Tip", patch, {{0, 0}, {860, 120}},
                               {.size = size, .color = colour, .outline = rim.has_value(), .effect = rim});
    t.text = "Shoot the crate";
}

constexpr engine::Color kPaleGrey{0.9f, 0.9f, 0.9f, 1};
constexpr engine::Color kMidGrey{0.55f, 0.55f, 0.55f, 1};   // 2.4:1 on the pale grey
constexpr engine::Color kDarkGrey{0.42f, 0.42f, 0.42f, 1};  // 3.9:1 on the pale grey

/// A crosshair `side` pixels wide on a 170 pixel patch of sky, on the panel.
void Preview(Scene& s, GameObject& panel, float side) {
    // The patch spans 215 to 385 across the panel, well within its edge at 500, so a cross that is
    // too large breaks only the rule about its own box.
    GameObject& patch = UiElement(s, "Patch", panel, {{300, 0}, {170, 170}});
    patch.AddComponent<engine::Image>().color = {0.5f, 0.8f, 0.9f, 1};
    AddImage(UiElement(s, "Cross", patch, {{0, 0}, {side, side}}), "art/items/crosshair");
}

class LayoutProblems : public ::testing::TestWithParam<ScreenCase> {};

// Builds the case's screen, runs one frame and hands the resulting draw list to the check as a
// 1920 by 1080 window. An empty expectation demands no problems at all; otherwise there must be a
// single line containing the expected text.
TEST_P(LayoutProblems, ReportsWhatAPlayerWouldSeeAsBroken) {
    const ScreenCase& c = GetParam();
    engine::testing::Harness h({.loadSounds = false, .persistentPrefs = false});
    // Every character is half the font size wide, so the widths in the cases can be worked out by
    // hand and do not depend on a font.
    HalfEmMeasurer measurer;
    engine::TextMeasurer::Use(&measurer);
    h.Register("Screen", [&](Scene& s) { c.build(s, AddCanvas(s, "Canvas")); });
    h.LoadScene("Screen");
    h.Frames(1);
    const auto problems = LayoutCheck::Problems(engine::UiDrawList::Build(), 1920, 1080);
    // The measurer is a local object behind a global pointer, so the pointer is reset before it
    // goes away. It happens ahead of the checks because a failed ASSERT returns at once.
    engine::TextMeasurer::Use(nullptr);
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
        // Also guards the next line, which reads the first problem and must not do so on an empty
        // list.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.back());
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutProblems,
    ::testing::Values(
        ScreenCase{"SiblingLabelsThatOverlap",
                   [](Scene& s, GameObject& canvas) {
                       Label(s, canvas, "Tip1", {{0, 0}, {800, 60}}, "Shoot the chickens");
                       Label(s, canvas, "Tip2", {{0, 30}, {800, 60}}, "Shoot the crate");
                   },
                   "overlap: 'Tip1'"},
        ScreenCase{"LabelsSideBySide",
                   [](Scene& s, GameObject& canvas) {
                       Label(s, canvas, "Tip1", {{0, 0}, {800, 60}}, "Shoot the chickens");
                       Label(s, canvas, "Tip2", {{0, -70}, {800, 60}}, "Shoot the crate");
                   },
                   ""},
        ScreenCase{"AButtonAndItsOwnCaptionAreOneThing",
                   [](Scene& s, GameObject& canvas) {
                       AddButton(s, "Play", canvas, {{0, 0}, {400, 100}}, {360, 80}, 40).caption.text = "Play";
                   },
                   ""},
        ScreenCase{"TwoButtonsOnTopOfEachOther",
                   [](Scene& s, GameObject& canvas) {
                       AddButton(s, "Play", canvas, {{0, 0}, {400, 100}}, {360, 80}, 40);
                       AddButton(s, "Quit", canvas, {{100, 50}, {400, 100}}, {360, 80}, 40);
                   },
                   "overlap: 'Play' at"},
        ScreenCase{"ButtonsOnDifferentCanvasesDoNotCount",
                   [](Scene& s, GameObject& canvas) {
                       AddButton(s, "Play", canvas, {{0, 0}, {400, 100}}, {360, 80}, 40);
                       AddButton(s, "Quit", AddCanvas(s, "Over", 1), {{0, 0}, {400, 100}}, {360, 80}, 40);
                   },
                   ""},
        // 40 characters at 28 px (the floor) are 560 px: cut in a 300 px box of one line.
        ScreenCase{"ALabelThatNeedsTheEllipsis",
                   [](Scene& s, GameObject& canvas) {
                       Label(s, canvas, "Title", {{0, 0}, {300, 45}}, "Kettenreaktionsmeisterschaftsvorbereitung");
                   },
                   "does not fit: 'Title'"},
        ScreenCase{"ALabelThatShrinksAndWrapsFits",
                   [](Scene& s, GameObject& canvas) {
                       Label(s, canvas, "Tip", {{0, 0}, {300, 120}}, "Shoot the crate to refill");
                   },
                   ""},
        ScreenCase{"AButtonHalfOutOfTheWindow",
                   [](Scene& s, GameObject& canvas) {
                       AddButton(s, "Back", canvas, {{-960, 0}, {400, 100}}, {360, 80}, 40);
                   },
                   "outside the window: 'Back'"},
        ScreenCase{"AButtonBelowTheWindow",
                   [](Scene& s, GameObject& canvas) {
                       AddButton(s, "Back", canvas, {{0, -700}, {400, 100}}, {360, 80}, 40);
                   },
                   "outside the window: 'Back'"},
        ScreenCase{"AButtonAcrossItsPanelsEdge",
                   [](Scene& s, GameObject& canvas) {
                       Panel(s, canvas);
                       AddButton(s, "Back", canvas, {{0, -300}, {400, 100}}, {360, 80}, 40);
                   },
                   "across the edge of panel 'Panel': 'Back'"},
        ScreenCase{"APreviewInsideItsPatch", [](Scene& s, GameObject& canvas) { Preview(s, Panel(s, canvas), 120); },
                   ""},
        ScreenCase{"APreviewLargerThanItsPatch",
                   [](Scene& s, GameObject& canvas) { Preview(s, Panel(s, canvas), 200); },
                   "outside its box 'Panel/Patch': 'Panel/Patch/Cross'"},
        ScreenCase{"APatchAcrossItsPanelsEdge",
                   [](Scene& s, GameObject& canvas) {
                       GameObject& patch = UiElement(s, "Patch", Panel(s, canvas), {{450, 0}, {170, 170}});
                       patch.AddComponent<engine::Image>().color = {0.5f, 0.8f, 0.9f, 1};
                   },
                   "across the edge of panel 'Panel': 'Panel/Patch'"},
        ScreenCase{"ATitleBadgeSetAcrossThePanelsRim",
                   [](Scene& s, GameObject& canvas) {
                       GameObject& badge = UiElement(s, "Badge", Panel(s, canvas), {{0, 300}, {700, 240}});
                       AddImage(badge, "art/ui/title_badge");
                       Label(s, badge, "Title", {{0, 0}, {400, 100}}, "Settings");
                   },
                   ""},
        ScreenCase{"InkOnAPalePatch",
                   [](Scene& s, GameObject& canvas) { OnPatch(s, canvas, kPaleGrey, Palette::kInk, 16); }, ""},
        ScreenCase{"GreyOnAPaleGreyPatch",
                   [](Scene& s, GameObject& canvas) { OnPatch(s, canvas, kPaleGrey, kMidGrey, 40); },
                   "too faint: 'Patch/Tip'"},
        // 3.9:1 is enough for large text, not for small.
        ScreenCase{"LargeTextNeedsThreeToOne",
                   [](Scene& s, GameObject& canvas) { OnPatch(s, canvas, kPaleGrey, kDarkGrey, 40); }, ""},
        ScreenCase{"SmallTextNeedsFourAndAHalfToOne",
                   [](Scene& s, GameObject& canvas) { OnPatch(s, canvas, kPaleGrey, kDarkGrey, 16); },
                   "(needs 4.5:1; text #6b6b6b, under it #e6e6e6)"},
        ScreenCase{"AFadedLabelIsReadAsDrawn",
                   [](Scene& s, GameObject& canvas) {
                       OnPatch(s, canvas, kPaleGrey, {Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.3f}, 40);
                   },
                   "too faint: 'Patch/Tip'"},
        ScreenCase{"ACreamCaptionInItsRimOnCream",
                   [](Scene& s, GameObject& canvas) {
                       OnPatch(s, canvas, Palette::kCream, Palette::kCream, 40, Palette::kInk);
                   },
                   ""},
        ScreenCase{"ACreamCaptionWithoutARimOnCream",
                   [](Scene& s, GameObject& canvas) { OnPatch(s, canvas, Palette::kCream, Palette::kCream, 40); },
                   "too faint: 'Patch/Tip'"},
        ScreenCase{"TextOverTheWorldIsLeftToThePlay",
                   [](Scene& s, GameObject& canvas) {
                       OnPatch(s, canvas, {kPaleGrey.r, kPaleGrey.g, kPaleGrey.b, 0.5f}, kMidGrey, 40);
                   },
                   ""}),
    [](const ::testing::TestParamInfo<ScreenCase>& test) { return std::string(test.param.name); });

// A thumb needs 48 px each way on a phone: a button face under that in either direction is
// listed there, and only there (a desktop window has a mouse pointer to aim with).
struct ThumbCase {
    const char* name;
    int width, height;
    engine::Vector2 face;  // in pixels of the window
    const char* listed;    // what the one line says; empty: nothing listed
};
void PrintTo(const ThumbCase& c, std::ostream* os) { *os << c.name; }
class ThumbTargets : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ThumbTargets, ButtonsUnderAThumbAreListedAtPhoneSizes) {
    const ThumbCase& c = GetParam();
    engine::testing::Harness h({.width = c.width, .height = c.height, .loadSounds = false, .persistentPrefs = false});
    h.Register("Screen", [&](Scene& s) {
        GameObject& canvas = AddCanvas(s, "Canvas");
        canvas.GetComponent<engine::Canvas>()->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        // A bare button: the game's own buttons carry the thumb's rule, which would grow it.
        GameObject& play = UiElement(s, "Play", canvas, {{0, 0}, c.face});
        play.AddComponent<engine::Button>().targetGraphic = &AddImage(play, "art/ui/button", false);
        // A button as large as the window is a backdrop, not a target.
        AddButton(s, "Backdrop", canvas, {{0, 0}, {4000, 4000}}, {4000, 4000}, 40);
    });
    h.LoadScene("Screen");
    h.Frames(1);
    const auto small = LayoutCheck::SmallForAThumb(engine::UiDrawList::Build(), c.width, c.height);
    if (std::string(c.listed).empty()) {
        EXPECT_TRUE(small.empty()) << small.front();
        return;
    }
    ASSERT_EQ(small.size(), 1u);
    EXPECT_NE(small.front().find(c.listed), std::string::npos) << small.front();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ThumbTargets,
    ::testing::Values(ThumbCase{"ShortOnAPhone", 844, 390, {200, 34}, "small for a thumb: 'Play' at 322,178 200x34"},
                      ThumbCase{"NarrowOnAPhone", 800, 360, {40, 60}, "small for a thumb: 'Play' at 380,150 40x60"},
                      ThumbCase{"LargeEnoughOnAPhone", 844, 390, {200, 50}, ""},
                      ThumbCase{"ShortOnADesktop", 1024, 768, {200, 34}, ""}),
    [](const ::testing::TestParamInfo<ThumbCase>& test) { return std::string(test.param.name); });

// The main menu as a phone held sideways shows it: every button fills a thumb; on a desktop
// window the buttons keep the size they were laid out at.
TEST(ThumbTargets, TheMainMenuFitsThumbsOnAPhoneAndKeepsItsDesktopSizes) {
    for (const auto& [w, h] : {std::pair{800, 360}, std::pair{844, 390}, std::pair{1920, 1080}}) {
        engine::testing::Harness harness({.width = w, .height = h, .loadSounds = false, .persistentPrefs = false});
        RegisterGameScenes();
        harness.LoadScene("MainMenu");
        harness.Frames(3);
        const auto items = engine::UiDrawList::Build();
        for (const std::string& line : LayoutCheck::SmallForAThumb(items, w, h))
            ADD_FAILURE() << w << "x" << h << " " << line;
        if (h > 400) {
            GameObject* play = engine::FindGameObject("SinglePlayerButton");
            ASSERT_NE(play, nullptr);
            const auto* thumb = play->GetComponent<ThumbSize>();
            ASSERT_NE(thumb, nullptr);
            EXPECT_EQ(play->GetComponent<engine::RectTransform>()->sizeDelta, thumb->designed);
            EXPECT_GE(thumb->designed.y, 100.0f) << "as laid out for the menu column";
        }
    }
}

/// The buttons' faces drawn now smaller than `pixels` either way, the window's backdrops aside.
std::vector<std::string> FacesUnder(float pixels, int width, int height) {
    std::vector<std::string> out;
    for (const engine::UiDrawItem& item : engine::UiDrawList::Build()) {
        const auto* button = item.object ? item.object->GetComponent<engine::Button>() : nullptr;
        if (!engine::UiDrawList::IsVisible(item) || !button || !button->isActiveAndEnabled() ||
            static_cast<const engine::Graphic*>(button->targetGraphic.get()) != item.graphic)
            continue;
        const engine::Rect& r = item.screenRect;
        if (r.width >= static_cast<float>(width) && r.height >= static_cast<float>(height)) continue;
        if (r.width < pixels - 0.05f || r.height < pixels - 0.05f)
            out.push_back(item.object->name + " " + std::to_string(r.width) + "x" + std::to_string(r.height));
    }
    return out;
}

// A phone's browser page at pixel density 3 has three window pixels to each point: the menu and
// its panels grow their buttons to a thumb in those pixels (144 of them), as at density 1.
TEST(ThumbTargets, AtPixelDensityThreeTheMenuFillsThumbsInTheDevicesPixels) {
    constexpr int kW = 844 * 3, kH = 390 * 3;
    engine::testing::Harness harness({.width = kW, .height = kH, .loadSounds = false, .persistentPrefs = false});
    engine::Screen::SetDpi(3 * 96);
    RegisterGameScenes();
    harness.LoadScene("MainMenu");
    harness.Frames(3);
    for (const std::string& face : FacesUnder(144, kW, kH)) ADD_FAILURE() << "main menu: " << face;
    harness.Click("LanguageButton");
    harness.RunFor(0.5f);
    for (const std::string& face : FacesUnder(144, kW, kH)) ADD_FAILURE() << "language panel: " << face;
    // The same window at density 1 is a desktop's: the buttons keep the size they were laid out at.
    engine::Screen::SetDpi(96);
    harness.Frames(2);
    const GameObject* back = engine::FindGameObject("LanguageBackButton");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{400, 96}));
}

// The font the game draws with, measuring every text while it lives.
struct RealFont {
    engine::sdl::TextCache fonts{nullptr, engine::sdl::TextCache::kDefaultFont,
                                 engine::sdl::TextCache::kDefaultBoldFont};
    engine::sdl::FontMeasurer measurer{fonts};
    std::string error;
    RealFont() {
        if (fonts.Open(error)) measurer.Install();
    }
};

// Runs the walk, its report thrown away, and fails on every problem it found.
void ExpectNoProblems(LayoutCheck& check) {
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    const int status = check.Run(sink);
    std::fclose(sink);
    for (const std::string& p : check.problems()) ADD_FAILURE() << p;
    EXPECT_EQ(status, 0);
}

// The whole walk in one language and window, in the font the game draws with: every screen is
// reached by its buttons and keys, and today's layout has nothing to report.
TEST(LayoutWalk, ReachesEveryScreenAndFindsNothingInTheRealFont) {
    engine::testing::Harness h({.width = 1024, .height = 768});
    RegisterGameScenes();
    RealFont font;
    ASSERT_TRUE(font.error.empty()) << font.error;
    // Each text's colour is compared with the pictures it stands on, as SDL_image draws them.
    engine::sdl::SvgSampler sampler;
    sampler.Install();
    LayoutCheck check(h.engine());
    check.Limit({"German"}, {{1024, 768}});
    ExpectNoProblems(check);
    EXPECT_GE(check.screens(), 46);
    // The pages behind the settings board's buttons, the flap game's pause, the quit question,
    // the Controls screen's answers, the notice in play and each way a level ends are among them.
    for (const char* screen :
         {"settings", "display & access", "display & access, values changed", "controls: keyboard",
          "controls: waiting for a key", "controls: gamepad", "flap game: paused", "quit question",
          "quit question, from its button", "controls: key refused", "controls: defaults restored",
          "achievement notice", "result: covered in eggs", "result: out of ammo", "result: level complete",
          // The notice over each screen it can come in on: the weapon choice a try again opens among them.
          "weapon choice, with the achievement notice", "main menu, with the achievement notice",
          "controls: keyboard, with the achievement notice", "match: start, with the achievement notice"})
        EXPECT_NE(std::find(check.screenNames().begin(), check.screenNames().end(), screen), check.screenNames().end())
            << screen;
    EXPECT_GT(check.elements(), 300);
}

// The walk on the two landscape phones, in a long language: every button of every screen, the
// panels opened over the menu and the match's among them, fills a thumb, and nothing the grown
// buttons need room for overlaps, leaves its panel or the window.
TEST(LayoutWalk, OnAPhoneEveryButtonOfEveryScreenFillsAThumb) {
    engine::testing::Harness h({.width = 844, .height = 390});
    RegisterGameScenes();
    RealFont font;
    ASSERT_TRUE(font.error.empty()) << font.error;
    LayoutCheck check(h.engine());
    check.Limit({"German"}, {{844, 390}, {800, 360}});
    ExpectNoProblems(check);
    for (const char* screen : {"main menu",
                               "quit question",
                               "language panel",
                               "achievements",
                               "leaderboards",
                               "new or saved game",
                               "level select",
                               "settings",
                               "display & access",
                               "controls: keyboard",
                               "controls: gamepad",
                               "credits",
                               "weapon choice",
                               "play",
                               "pause",
                               "confirm exit",
                               "result: level complete",
                               "completed at 3.0 s",
                               "flap game: start",
                               "flap game: paused",
                               "flap game: over",
                               "match: connect",
                               "match: start",
                               "match: play",
                               "match: pause",
                               "match: confirm exit",
                               "match: result"})
        EXPECT_NE(std::find(check.screenNames().begin(), check.screenNames().end(), screen), check.screenNames().end())
            << screen;
}

// Every window shape the check walks, the 32:9 one among them: the intro and the flap game fill
// the window with their pictures at each (no stretch of bare clear colour at a side).
TEST(LayoutWalk, AtEveryShapeTheIntroAndTheFlapGameLeaveNoStretchOfTheWindowBare) {
    engine::testing::Harness h;
    RegisterGameScenes();
    LayoutCheck check(h.engine());
    check.Limit({"English"}, {});
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    check.Run(sink);
    std::fclose(sink);
    const auto& sizes = LayoutCheck::kSizes;
    EXPECT_TRUE(
        std::any_of(std::begin(sizes), std::end(sizes), [](auto s) { return s.width == 3840 && s.height == 1080; }));
    for (const std::string& p : check.problems()) EXPECT_EQ(p.find("bare"), std::string::npos) << p;
    for (const char* screen :
         {"intro at 1.0 s", "intro at 7.0 s", "flap game: start", "flap game: flight", "flap game: over"})
        EXPECT_NE(std::find(check.screenNames().begin(), check.screenNames().end(), screen), check.screenNames().end())
            << screen;
}

}  // namespace
}  // namespace game
