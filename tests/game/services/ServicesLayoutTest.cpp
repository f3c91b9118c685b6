// The services screens opened from the main menu as a player opens them: where everything
// lands at each window size, and how the screen answers the mouse, the keys and a gamepad.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/input/GamepadLayout.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Player.h"
#include "engine/ui/Button.h"
#include "game/LaunchOptions.h"
#include "game/services/ServicesScreens.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/ui/MainMenuScene.h"
#include "tests/support/Harness.h"
#include "tests/support/UiGeometry.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::testing::Inside;
using engine::testing::Overlaps;
using engine::testing::ScreenRect;
using engine::testing::WindowSize;

enum class Screen { Achievements, Leaderboards };

/// The main menu with the game's real screens over it.
class ServicesFromTheMenu {
protected:
    engine::testing::Harness h;

    explicit ServicesFromTheMenu(WindowSize size, bool offline)
        : h({.width = size.width, .height = size.height, .loadSounds = false}) {
        engine::Debug::SetDevelopmentBuild(false);
        // The options are shared by the whole process, so they are first put back to their
        // defaults. Offline has to be set before the menu loads, because the game signs in as it
        // starts.
        LaunchOptions::current() = LaunchOptions{};
        LaunchOptions::current().offline = offline;
        RegisterMainMenuScene();
        // Scenes that the menu can lead to are registered under their real names but hold only
        // what AddGameManager() puts in them, so these tests don't depend on their content.
        for (const char* name : {"LevelSelectScene", "LevelScene", "Bonus", "MultiplayerScene", "Settings", "Credits"})
            h.Register(name, [](engine::Scene& s) { AddGameManager(s); });
        h.LoadScene("MainMenu");
        h.Frames(1);
    }
    // Resets the shared options so that an offline case doesn't leave the next test signed out.
    ~ServicesFromTheMenu() { LaunchOptions::current() = LaunchOptions{}; }

    // Needs the main menu to be showing, since it clicks that menu's own button. It throws instead
    // of using an expectation because it must return a panel, and without one the caller could not
    // go on; gtest reports the exception as a failure of the test.
    GameObject& Open(Screen screen) {
        h.Click(screen == Screen::Achievements ? "AchievementsButton" : "LeaderboardsButton");
        h.Frames(1);  // the screen opens in the frame after the request
        if (!ServicesScreens::IsOpen()) throw std::runtime_error("the services screen did not open");
        return h.Require("ServicesOverlay/Panel");
    }
    // Looks at direct children only and matches the start of the name: "Card" finds Card0, Card1
    // and so on, but not the parts nested inside a card. The order is that of the hierarchy.
    static std::vector<GameObject*> Children(const GameObject& parent, const std::string& prefix) {
        std::vector<GameObject*> out;
        for (engine::Transform* t : parent.transform().children())
            if (t->gameObject().name.rfind(prefix, 0) == 0) out.push_back(&t->gameObject());
        return out;
    }
};

using LayoutCase = std::tuple<Screen, bool, WindowSize>;

class ServicesLayout : public ServicesFromTheMenu, public ::testing::TestWithParam<LayoutCase> {
protected:
    // GetParam() is static, so it can be read here although the TestWithParam base is built after
    // ServicesFromTheMenu. Element 2 of the tuple is the window size and element 1 the offline
    // flag.
    ServicesLayout() : ServicesFromTheMenu(std::get<2>(GetParam()), std::get<1>(GetParam())) {}
};

TEST_P(ServicesLayout, EveryCardTheTitleTheNoteAndCloseStayInsideThePanelApart) {
    const auto [screen, offline, size] = GetParam();
    GameObject& panel = Open(screen);
    const Rect screenArea = engine::testing::ScreenArea(size);
    const Rect board = ScreenRect(panel);
    EXPECT_TRUE(Inside(board, screenArea)) << board;
    const Rect badge = ScreenRect(*panel.Find("Badge"));
    EXPECT_TRUE(Inside(badge, screenArea)) << "the title's badge " << badge;
    const Rect title = ScreenRect(*panel.Find("Badge/Title"));
    EXPECT_TRUE(Inside(title, badge));
    const Rect close = ScreenRect(*panel.Find("CloseButton"));
    const Rect note = ScreenRect(*panel.Find("SignedOut"));
    EXPECT_TRUE(Inside(close, board)) << close;
    EXPECT_TRUE(Inside(note, board)) << note;
    EXPECT_FALSE(Overlaps(note, close));
    // The note object is on the panel whether signed in or not, and its place is checked in both
    // cases. Only its being shown with a text depends on offline.
    EXPECT_EQ(h.IsShown("ServicesOverlay/Panel/SignedOut") && !h.TextOf("ServicesOverlay/Panel/SignedOut").empty(),
              offline);

    const bool achievements = screen == Screen::Achievements;
    const std::vector<GameObject*> cards = Children(panel, achievements ? "Card" : "Row");
    // The 16 rows are the bonus game and the 15 levels.
    EXPECT_EQ(cards.size(), achievements ? 15u : 16u);
    // What sits side by side on a card must not run into each other.
    const std::vector<std::vector<const char*>> apart =
        achievements ? std::vector<std::vector<const char*>>{{"Icon", "Name", "Progress"},
                                                             {"Icon", "Description", "Bar"},
                                                             {"Name", "Check"},
                                                             {"Description", "Check"}}
                     : std::vector<std::vector<const char*>>{{"Badge", "Name", "Value"}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Rect r = ScreenRect(*cards[i]);
        const std::string& name = cards[i]->name;
        EXPECT_TRUE(Inside(r, board)) << name << " " << r << " in " << board;
        EXPECT_FALSE(Overlaps(r, close)) << name << " and the close button";
        EXPECT_FALSE(Overlaps(r, note)) << name << " and the signed-out note";
        EXPECT_FALSE(Overlaps(r, title)) << name << " and the title";
        // Starting at i + 1 compares each pair of cards once and never a card with itself.
        for (std::size_t j = i + 1; j < cards.size(); ++j) EXPECT_FALSE(Overlaps(r, ScreenRect(*cards[j]))) << name;
        for (const auto& row : apart)
            for (std::size_t a = 0; a < row.size(); ++a) {
                const GameObject* first = cards[i]->Find(row[a]);
                // Parts differ from card to card, so a missing one is skipped: a one-off
                // achievement has no Progress, and a card still in progress has no Check.
                if (!first) continue;
                EXPECT_TRUE(Inside(ScreenRect(*first), r)) << name << "/" << row[a];
                // Each list is checked pair by pair: Icon, Name and Progress give Icon with Name,
                // Icon with Progress, and Name with Progress.
                for (std::size_t b = a + 1; b < row.size(); ++b) {
                    const GameObject* second = cards[i]->Find(row[b]);
                    if (!second) continue;
                    EXPECT_FALSE(Overlaps(ScreenRect(*first), ScreenRect(*second)))
                        << name << ": " << row[a] << " and " << row[b];
                }
            }
    }
}

// Builds names such as "LeaderboardsSignedOut_1920x1080". gtest wants each name to be unique and
// made of letters, digits and underscores, so every element of the tuple goes into it.
std::string LayoutName(const ::testing::TestParamInfo<LayoutCase>& info) {
    const auto [screen, offline, size] = info.param;
    return std::string(screen == Screen::Achievements ? "Achievements" : "Leaderboards") +
           (offline ? "SignedOut" : "SignedIn") + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Combine makes the full product, four cases for each window size: two screens, each signed in and
// signed out. The order of the generators must match LayoutCase.
INSTANTIATE_TEST_SUITE_P(Windows, ServicesLayout,
                         ::testing::Combine(::testing::Values(Screen::Achievements, Screen::Leaderboards),
                                            ::testing::Bool(), ::testing::ValuesIn(engine::testing::kWindowSizes)),
                         LayoutName);

// ---- Closing it ----

class ServicesInput : public ServicesFromTheMenu, public ::testing::Test {
protected:
    ServicesInput() : ServicesFromTheMenu({1920, 1080}, false) {}
    // Finds the button anew on each call and needs the panel to be open, because the button lives
    // under the overlay.
    engine::Button& Close() { return *h.Require("ServicesOverlay/Panel/CloseButton").GetComponent<engine::Button>(); }
};

TEST_F(ServicesInput, CloseLightsUpUnderThePointerAndAClickOnThePanelLeavesItOpen) {
    GameObject& panel = Open(Screen::Achievements);
    EXPECT_EQ(Close().currentSelectionState(), engine::Selectable::SelectionState::Normal);
    // The pointer only moves here, with no press, and the following frame lets the UI take in its
    // new position.
    h.input().MouseMove(ScreenRect(Close().gameObject()).center());
    h.Frames(1);
    // The pointer takes the selection along: the button lights up as the keys' choice would.
    EXPECT_EQ(Close().currentSelectionState(), engine::Selectable::SelectionState::Selected);
    EXPECT_NE(Close().StateSprite(nullptr), nullptr) << "the lit face differs from the plain one";

    const Rect board = ScreenRect(panel);
    // A click on the panel must stop there and not fall through to the backdrop behind it, which
    // would close the screen. Two frames leave time for a wrong close to show.
    h.input().Click({board.x + 30, board.y + 30});  // the panel's own corner, beside the cards
    h.Frames(2);
    EXPECT_TRUE(ServicesScreens::IsOpen());
    // Halving the panel's corner gives a point midway between the screen's origin and the panel.
    // With the corner at (200, 100) the click lands at (100, 50), outside the panel.
    h.input().Click({board.x / 2, board.y / 2});  // the dimmed screen beside the panel
    h.Frames(2);
    EXPECT_FALSE(ServicesScreens::IsOpen());
}

// One way of closing the screen. The press runs with the leaderboards already open, and its name
// becomes the test's name.
struct CloseCase {
    const char* name;
    std::function<void(engine::testing::Harness&)> press;
};
class ServicesClose : public ServicesFromTheMenu, public ::testing::TestWithParam<CloseCase> {
protected:
    ServicesClose() : ServicesFromTheMenu({1920, 1080}, false) {}
};

TEST_P(ServicesClose, ClosesTheScreenAndTheMenuStaysPut) {
    Open(Screen::Leaderboards);
    GetParam().press(h);
    h.Frames(1);
    EXPECT_FALSE(ServicesScreens::IsOpen());
    // The press must be used up by the overlay. If it also reached the menu underneath, it could
    // quit the game or change the scene.
    EXPECT_FALSE(h.engine().quitRequested());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
}

// Connects a pad and gives it to player 0, then runs a frame before the button goes down so that
// the press comes as a change on a pad already in use. The button is held for one frame; the frame
// that sees the release is left to the caller.
void PadButton(engine::testing::Harness& h, engine::GamepadButton button) {
    engine::Joystick& pad = h.input().ConnectGamepad();
    engine::InputMapper::Instance().GetPlayer(0)->AddController(pad);
    h.Frames(1);
    pad.SetButton(button, true);
    h.Frames(1);
    pad.SetButton(button, false);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ServicesClose,
    ::testing::Values(CloseCase{"ClickOnClose", [](auto& h) { h.Click("ServicesOverlay/Panel/CloseButton"); }},
                      CloseCase{"Return", [](auto& h) { h.Tap(static_cast<int>(engine::KeyCode::Return)); }},
                      CloseCase{"Escape", [](auto& h) { h.Tap(static_cast<int>(engine::KeyCode::Escape)); }},
                      CloseCase{"GamepadA", [](auto& h) { PadButton(h, engine::GamepadButton::A); }},
                      CloseCase{"GamepadB", [](auto& h) { PadButton(h, engine::GamepadButton::B); }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
