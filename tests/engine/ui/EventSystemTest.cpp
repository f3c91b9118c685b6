/*
 * Checks selection, navigation, hovering and clicking on a screen of ten buttons, and value
 * changes on a slider. BuildScreen creates the buttons and runs a frame, which selects W0;
 * Configure may then put explicit links on the lower rows. Tests act through Mouse, injected
 * pointer samples, raw input or direct calls to Move and Submit. All of these work on the one
 * selection held by the event system, which tests read through Selected, Lit and the journal.
 * Samples injected directly are followed by a frame, which is when they are handled.
 */
#include <map>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

/// Writes the selection and pointer events its object receives.
class Journal final : public ComponentOf<Journal>,
                      public ISelectHandler,
                      public IDeselectHandler,
                      public IPointerEnterHandler {
public:
    // Not owned. It must be set before the first event arrives, as the handlers use it without a
    // check.
    std::vector<std::string>* log = nullptr;
    void OnSelect() override { log->push_back(gameObject().name + ":select"); }
    void OnDeselect() override { log->push_back(gameObject().name + ":deselect"); }
    void OnPointerEnter(const PointerEventData&) override { log->push_back(gameObject().name + ":enter"); }
};

/// The weapon choice layout: W0-W3 above W4-W7, then Start and Back below, with the
/// explicit links of that screen (Start present or not).
class WeaponNavigation : public UiTest {
protected:
    // Filled by the scene recipe, so each Load replaces the pointers. Indexing with an unknown
    // name would add a null entry.
    std::map<std::string, Button*> b;
    std::vector<std::string> log;

    void BuildScreen() {
        build = [&](Scene& s) {
            for (int i = 0; i < 8; ++i) {
                const std::string n = "W" + std::to_string(i);
                // Columns stand at x = -450, -150, 150 and 450, with W0 to W3 at y = 200 and W4 to
                // W7 at y = 0. W5 is therefore at (-150, 0).
                auto& o = Element(s, n, *canvas, {-450.0f + 300.0f * static_cast<float>(i % 4), i < 4 ? 200.0f : 0.0f},
                                  {200, 150});
                o.AddComponent<Image>();
                b[n] = &o.AddComponent<Button>();
                o.AddComponent<Journal>().log = &log;
            }
            // These two carry no Journal, so selecting them leaves no entry in log.
            for (auto [n, y] : {std::pair{"Start", -200.0f}, std::pair{"Back", -350.0f}}) {
                auto& o = Element(s, n, *canvas, {0, y}, {300, 100});
                o.AddComponent<Image>();
                b[n] = &o.AddComponent<Button>();
            }
            // Takes effect in the first frame after loading, not at once.
            events->firstSelectedGameObject = &b["W0"]->gameObject();
        };
        Load();
        Frames(1);
    }
    // A null target means that the selection stays where it is when moved that way.
    void Link(const std::string& n, Button* up, Button* down, Button* left, Button* right) {
        Navigation& nav = b[n]->navigation;
        nav.mode = Navigation::Mode::Explicit;
        nav.selectOnUp = up;
        nav.selectOnDown = down;
        nav.selectOnLeft = left;
        nav.selectOnRight = right;
    }
    // Links only W4 to W7, Start and Back; W0 to W3 keep automatic navigation. Call it after
    // BuildScreen, which fills b.
    void Configure(bool startShown) {
        b["Start"]->gameObject().SetActive(startShown);
        // With Start hidden, the weapons lead straight down to Back.
        Button* below = startShown ? b["Start"] : b["Back"];
        for (int i = 4; i < 8; ++i) {
            const std::string n = "W" + std::to_string(i);
            // Left and right wrap within the row: W4 has W7 on its left and W5 on its right, and
            // W7 has W4 on its right. Up goes to the weapon four places earlier, so W6 leads to
            // W2.
            Link(n, b["W" + std::to_string(i - 4)], below, b["W" + std::to_string(i == 4 ? 7 : i - 1)],
                 b["W" + std::to_string(i == 7 ? 4 : i + 1)]);
        }
        Link("Start", b["W5"], b["Back"], nullptr, nullptr);
        // Up from Back must skip a hidden Start, so it then leads to W4.
        Link("Back", startShown ? b["Start"] : b["W4"], b["W0"], nullptr, nullptr);
    }
    std::string Selected() const {
        GameObject* go = events->currentSelectedGameObject();
        // An empty name stands for no selection, so tests can compare strings without a null
        // check.
        return go ? go->name : "";
    }
};

// One move: the button it starts from, the direction, whether Start is shown, and the button that
// must be selected afterwards.
struct NavCase {
    const char* from;
    MoveDirection dir;
    bool startShown;
    const char* expected;
};

class NavigationTable : public WeaponNavigation, public ::testing::WithParamInterface<NavCase> {};

TEST_P(NavigationTable, MoveFollowsTheExplicitTarget) {
    BuildScreen();
    Configure(GetParam().startShown);
    // Selected directly, so each case starts from its own button and not from W0.
    events->SetSelectedGameObject(&b[GetParam().from]->gameObject());
    events->Move(GetParam().dir);
    EXPECT_EQ(Selected(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    WeaponScreen, NavigationTable,
    ::testing::Values(NavCase{"W7", MoveDirection::Right, false, "W4"},  // the bottom row wraps
                      NavCase{"W4", MoveDirection::Left, false, "W7"}, NavCase{"W5", MoveDirection::Up, false, "W1"},
                      NavCase{"W6", MoveDirection::Down, false, "Back"},  // Start hidden
                      NavCase{"W6", MoveDirection::Down, true, "Start"},
                      NavCase{"Back", MoveDirection::Down, true, "W0"}, NavCase{"Back", MoveDirection::Up, false, "W4"},
                      NavCase{"Back", MoveDirection::Up, true, "Start"},
                      NavCase{"Start", MoveDirection::Left, true, "Start"},  // empty target: no move
                      NavCase{"Back", MoveDirection::Right, false, "Back"}),
    [](const auto& test) {
        const auto& c = test.param;
        const char* dir = c.dir == MoveDirection::Left    ? "Left"
                          : c.dir == MoveDirection::Right ? "Right"
                          : c.dir == MoveDirection::Up    ? "Up"
                                                          : "Down";
        // Gives names such as W7RightToW4 or W6DownWithStartToStart. Googletest needs them unique,
        // and the Start part also shows which screen layout a failure belongs to.
        return std::string(c.from) + dir + (c.startShown ? "WithStart" : "") + "To" + c.expected;
    });

TEST_F(WeaponNavigation, AHiddenTargetDoesNotTakeTheSelection) {
    BuildScreen();
    Configure(true);
    b["Start"]->gameObject().SetActive(false);  // hidden without re-linking
    events->SetSelectedGameObject(&b["W5"]->gameObject());
    // W5 still links down to Start. An inactive target cancels the move; the selection does not go
    // on to Back.
    events->Move(MoveDirection::Down);
    EXPECT_EQ(Selected(), "W5");
}

TEST_F(WeaponNavigation, FirstSelectedIsSelectedAtStartAndHandlersSeeEachChange) {
    BuildScreen();
    EXPECT_EQ(Selected(), "W0");
    events->SetSelectedGameObject(&b["W1"]->gameObject());
    events->SetSelectedGameObject(&b["W1"]->gameObject());  // no change, no events
    events->SetSelectedGameObject(nullptr);
    // The old control hears of its deselection before the new one is selected, and clearing the
    // selection sends only a deselect.
    EXPECT_EQ(log, (std::vector<std::string>{"W0:select", "W0:deselect", "W1:select", "W1:deselect"}));
}

TEST_F(WeaponNavigation, AutomaticNavigationPicksTheNearestControlThatWay) {
    BuildScreen();  // the top row keeps automatic navigation
    events->SetSelectedGameObject(&b["W1"]->gameObject());
    events->Move(MoveDirection::Right);
    EXPECT_EQ(Selected(), "W2");
    // From W2 at (150, 200), W6 lies straight below at (150, 0). Start is below as well, but
    // farther away and off to the side.
    events->Move(MoveDirection::Down);
    EXPECT_EQ(Selected(), "W6");
}

TEST_F(WeaponNavigation, PointerPressAndReleaseInsideClicksAndSelects) {
    BuildScreen();
    int clicks = 0;
    b["W2"]->onClick.AddListener([&] { ++clicks; });
    const Vector2 inside = b["W2"]->gameObject().GetComponent<RectTransform>()->WorldRect().center();
    // The pointer only moves here. In these tests a press is sent as true, false, true and a
    // release as false, true, false.
    Mouse(inside, false, false, false);
    EXPECT_EQ(log.back(), "W2:select");  // entered, and the pointer took the selection along
    EXPECT_EQ(b["W2"]->currentSelectionState(), Selectable::SelectionState::Selected);
    Mouse(inside, true, false, true);
    EXPECT_EQ(b["W2"]->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(Selected(), "W2");
    // A press changes the look of the button, but the click waits for the release.
    EXPECT_EQ(clicks, 0);
    // The release may land elsewhere than the press as long as it is on the same button.
    Mouse(inside + Vector2{5, 5}, false, true, false);
    EXPECT_EQ(clicks, 1);
    // Pressed on one button and released on another: no click anywhere.
    Mouse(inside, true, false, true);
    Mouse(b["W3"]->gameObject().GetComponent<RectTransform>()->WorldRect().center(), false, true, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // This point near the corner lies outside all the buttons, so the pointer is over nothing.
    Mouse({5, 5}, false, false, false);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(WeaponNavigation, ATapOnATouchScreenClicksAndLeavesNoHover) {
    BuildScreen();
    int clicks = 0;
    b["W1"]->onClick.AddListener([&] { ++clicks; });
    const Vector2 at = b["W1"]->gameObject().GetComponent<RectTransform>()->WorldRect().center();
    PointerInput::Inject({PointerSample{0, at, true, false, true, true}});
    Frames(1);
    // Once the finger is lifted there is no pointer left to hover, so the button must not count it
    // as inside, unlike a mouse resting at the same place.
    PointerInput::Inject({PointerSample{0, at, false, true, false, true}});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b["W1"]->isPointerInside());
}

TEST_F(WeaponNavigation, SubmitClicksTheSelectedButtonUnlessItIsNotInteractable) {
    BuildScreen();
    int clicks = 0;
    b["W0"]->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(events->Submit());
    b["W0"]->interactable = false;
    // The click count stays at 1 because a button that is not interactable ignores Submit, though
    // it is still selected.
    events->Submit();
    EXPECT_EQ(clicks, 1);
    // The pointer is refused too: a full press and release on the disabled button adds no click.
    Mouse(b["W0"]->gameObject().GetComponent<RectTransform>()->WorldRect().center(), true, false, true);
    Mouse(b["W0"]->gameObject().GetComponent<RectTransform>()->WorldRect().center(), false, true, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WeaponNavigation, TheRawMouseDrivesButtonsWhenNoTestInjectsPointers) {
    BuildScreen();
    PointerInput::Inject({});
    Frames(1);  // the injected (empty) frame passes; from here on the raw Input is read
    // Clears raw input left by earlier tests, so that the press below is the first thing the
    // button sees.
    Input::Reset();
    int clicks = 0;
    b["W3"]->onClick.AddListener([&] { ++clicks; });
    InputFeed::MousePosition(b["W3"]->gameObject().GetComponent<RectTransform>()->WorldRect().center());
    InputFeed::MouseButtonDown(0);
    Frames(1);
    // Nothing else ends the input frame in this test, so it is done by hand after each frame to
    // keep the press and the release in separate ones.
    Input::EndFrame(1.0f / 60);
    InputFeed::MouseButtonUp(0);
    Frames(1);
    Input::EndFrame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Selected(), "W3");
    // Input is shared by the whole process, so the mouse position set here must not reach the next
    // test.
    Input::Reset();
}

// The mouse and the keys share one selection: whatever moved last decides which control
// looks selected, and never two at once.
class OneHighlight : public WeaponNavigation {
protected:
    Vector2 CentreOf(const std::string& n) const {
        // Uses at because operator[] is not available on a const map; an unknown name throws.
        return b.at(n)->gameObject().GetComponent<RectTransform>()->WorldRect().center();
    }
    /// The controls that look anything but normal.
    std::vector<std::string> Lit() const {
        // Filled in the map's name order. Highlighted, selected and pressed buttons all count, so
        // a second glow of any kind shows up as an extra name.
        std::vector<std::string> lit;
        for (const auto& [n, button] : b)
            if (button->currentSelectionState() != Selectable::SelectionState::Normal) lit.push_back(n);
        return lit;
    }
    using Names = std::vector<std::string>;
};

TEST_F(OneHighlight, APointerMovedOverASecondButtonLeavesOnlyThatOneLit) {
    BuildScreen();
    ASSERT_EQ(Selected(), "W0");
    // Hovering moves the selection itself, so W0 loses its look in the same step and does not stay
    // lit beside W2.
    Mouse(CentreOf("W2"), false, false, false);
    EXPECT_EQ(Selected(), "W2");
    EXPECT_EQ(Lit(), Names{"W2"});
    Mouse(CentreOf("W2") + Vector2{8, 3}, false, false, false);  // moving inside changes nothing
    Mouse(CentreOf("W5"), false, false, false);
    EXPECT_EQ(Lit(), Names{"W5"});
}

TEST_F(OneHighlight, AKeyMoveAfterAHoverTakesTheHighlightAlong) {
    BuildScreen();
    Mouse(CentreOf("W1"), false, false, false);
    events->Move(MoveDirection::Right);
    // The position is the same as before the key move. A pointer that has not moved must not claim
    // the selection back, even though it is still inside W1.
    Mouse(CentreOf("W1"), false, false, false);  // the mouse rests over W1
    EXPECT_EQ(Selected(), "W2");
    EXPECT_TRUE(b["W1"]->isPointerInside());
    EXPECT_EQ(Lit(), Names{"W2"});
    // The slightest move of the resting mouse gives the selection back to the control under it.
    Mouse(CentreOf("W1") + Vector2{1, 0}, false, false, false);
    EXPECT_EQ(Lit(), Names{"W1"});
}

TEST_F(OneHighlight, AMouseRestingWhereTheSceneOpensKeepsTheFirstSelection) {
    BuildScreen();
    // The recipe runs again and refills b, so CentreOf below measures the buttons of the new
    // scene.
    Load();  // a fresh scene with the mouse already over W3
    // Injected before the first frame, so the new scene finds the mouse already there. Appearing
    // over W3 must not count as moving onto it.
    PointerInput::Inject({PointerSample{-1, CentreOf("W3"), false, false, false, false}});
    Frames(1);
    Mouse(CentreOf("W3"), false, false, false);
    EXPECT_EQ(Selected(), "W0");
    EXPECT_EQ(Lit(), Names{"W0"});
}

TEST_F(OneHighlight, ASelectionClearedOnPurposeIsNotTakenBackUntilThePointerEntersAgain) {
    BuildScreen();
    Mouse(CentreOf("W6"), false, false, false);
    events->SetSelectedGameObject(nullptr);
    // Movement inside W6 does not select it here. In the test above, the same kind of movement won
    // the selection back from another control; an empty selection is left alone.
    Mouse(CentreOf("W6") + Vector2{4, 4}, false, false, false);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(Lit(), Names{"W6"});  // hovered with nothing selected: the one glow is the pointer's
    // Leaving the button and coming back makes a new enter, and that selects again.
    Mouse({5, 5}, false, false, false);
    Mouse(CentreOf("W6"), false, false, false);
    EXPECT_EQ(Selected(), "W6");
}

TEST_F(OneHighlight, ADragKeepsTheSelectionOnThePressedControl) {
    BuildScreen();
    Mouse(CentreOf("W1"), true, false, true);
    // The button is still held, so passing over W2 must not select it.
    Mouse(CentreOf("W2"), false, false, true);
    EXPECT_EQ(Selected(), "W1");
    Mouse(CentreOf("W2"), false, true, false);
    // After the release, a movement of two pixels is enough for W2 to take the selection.
    Mouse(CentreOf("W2") + Vector2{2, 0}, false, false, false);
    EXPECT_EQ(Selected(), "W2");
}

TEST_F(OneHighlight, AFingerDoesNotHoverAcrossControls) {
    BuildScreen();
    PointerInput::Inject({PointerSample{0, CentreOf("W1"), true, false, true, true}});
    Frames(1);
    // The finger slides from W1 to W2 without lifting. The selection stays on the control where
    // the touch began.
    PointerInput::Inject({PointerSample{0, CentreOf("W2"), false, false, true, true}});
    Frames(1);
    EXPECT_EQ(Selected(), "W1");
}

// A single slider with a fill bar. SetUp loads the scene without running a frame, so tests that
// need the event system or the layout run the first frame themselves.
class Sliders : public UiTest {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        build = [&](Scene& s) {
            auto& o = Element(s, "Music", *canvas, {0, 0}, {400, 40});
            slider = &o.AddComponent<Slider>();
            // The fill gets no size of its own; the slider shows its value by moving the right
            // anchor.
            fill = &s.CreateObject("Fill", &o.transform()).AddComponent<RectTransform>();
            slider->fillRect = fill;
            slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
        };
        Load();
    }
};

TEST_F(Sliders, ValuesClampRoundForWholeNumbersAndNotifyOnlyOnChange) {
    // The range is 0 to 1 by default, so 1.5 becomes 1. The 7 below is clamped to 1 as well and
    // therefore changes nothing.
    slider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->SetValue(7);  // no change: no notification
    slider->SetValue(-2);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // The limits are plain fields. Setting them notifies nobody, although the stored 0 is now
    // below the minimum.
    slider->minValue = 1;
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // The fill follows the place within the range, not the raw value: (3 - 1) / (5 - 1) = 0.5.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{1, 0, 3}));
}

TEST_F(Sliders, LeftAndRightMovesChangeTheValueUpAndDownNavigate) {
    Frames(1);
    events->SetSelectedGameObject(&slider->gameObject());
    slider->SetValue(0.5f);
    // One move is a tenth of the range from 0 to 1. The value goes from 0.5 to 0.6, then with two
    // moves left to 0.5 and 0.4, and the tolerance absorbs float rounding.
    events->Move(MoveDirection::Right);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    events->Move(MoveDirection::Left);
    events->Move(MoveDirection::Left);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
    events->Move(MoveDirection::Up);  // nothing above: stays selected
    EXPECT_EQ(events->currentSelectedGameObject(), &slider->gameObject());
}

TEST_F(Sliders, APointerPressSetsTheValueWhereItLands) {
    Frames(1);
    const Rect r = slider->gameObject().GetComponent<RectTransform>()->WorldRect();
    slider->gameObject().AddComponent<Image>();  // takes the pointer hit
    // The value comes from the place of the press along the width: the slider is 400 wide, so 300
    // from its left edge gives 0.75.
    Mouse({r.x + r.width * 0.75f, r.center().y}, true, false, true);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // No new press is sent, only a held button at a new place, and the value follows it to 100 /
    // 400 = 0.25.
    Mouse({r.x + r.width * 0.25f, r.center().y}, false, false, true);  // drag
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
