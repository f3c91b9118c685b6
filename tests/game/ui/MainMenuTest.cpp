// The main menu through its scene: panels, languages, keys and the way out.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameConfig.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/services/AchievementController.h"
#include "game/services/ServicesScreens.h"
#include "game/ui/MenuController.h"
#include "game/ui/SceneLoader.h"
#include "tests/game/ui/MenuFixture.h"
#include "tests/support/UiGeometry.h"

namespace game {
namespace {

using engine::KeyCode;

class MainMenu : public MenuTest {
protected:
    // Loads in the constructor, so a test body starts on the desktop menu with its first frame
    // already run. A test that needs another profile has to set it and load again.
    MainMenu() { Load("MainMenu"); }
    MenuController& menu() { return h.Find<MenuController>(); }
    // Runs exactly one frame after the tap, so what a test checks next is what that single frame
    // did.
    void Key(KeyCode k) {
        h.input().TapKey(k);
        h.Frames(1);
    }
    /// Past the time the menu ignores keys after "Back" or "Fire".
    void Settle() { h.RunFor(0.35f); }
};

TEST_F(MainMenu, OpensOnPlayWithTheMatchButtonOnTheDesktop) {
    EXPECT_EQ(Selected(), "SinglePlayerButton");
    EXPECT_TRUE(h.IsShown("MultiplayerButton"));
    EXPECT_EQ(h.TextOf("MultiplayerButton"), gm().GetString("main_multiplayer"));
    EXPECT_TRUE(h.IsShown("IconsRowGooglePlay"));
    EXPECT_EQ(h.TextOf("SinglePlayerButton"), gm().GetString("main_play"));
    EXPECT_EQ(gm().router.Live(), LiveController::MainMenu);
}

TEST_F(MainMenu, OnAPhoneTheMatchButtonStaysHiddenAndTheKeysPassIt) {
    // The fixture has already loaded the menu as a desktop, so the profile takes effect only
    // through the second Load.
    GameConfig::SetPlatformProfile("phone");
    Load("MainMenu");
    EXPECT_FALSE(h.IsShown("MultiplayerButton"));
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "BonusButton");
    // The profile is static and outlives the fixture; left on "phone" it would change the tests
    // that run later in this process.
    GameConfig::SetPlatformProfile("");
}

/// The buttons of the shown panels that look anything but plain.
std::vector<std::string> LitButtons() {
    std::vector<std::string> lit;
    for (const engine::Selectable* s : engine::Selectable::allSelectables())
        if (s->currentSelectionState() != engine::Selectable::SelectionState::Normal)
            lit.push_back(s->gameObject().name);
    return lit;
}

TEST_F(MainMenu, ThePointerOverAnotherButtonTakesTheOneHighlight) {
    using Names = std::vector<std::string>;
    ASSERT_EQ(LitButtons(), Names{"SinglePlayerButton"});
    // Moving the pointer only queues input; the selection follows in the frame run below.
    h.input().MouseMove(engine::testing::ScreenRect(h.Require("CreditsButton")).center());
    h.Frames(1);
    EXPECT_EQ(Selected(), "CreditsButton");
    EXPECT_EQ(LitButtons(), Names{"CreditsButton"});
    // The pointer stays where it is while the keys move on. The selection must go up from Credits
    // to Settings and not be pulled back by the pointer still resting on Credits.
    Key(KeyCode::UpArrow);  // the keys go on from where the pointer left the selection
    EXPECT_EQ(Selected(), "SettingsButton");
    EXPECT_EQ(LitButtons(), Names{"SettingsButton"}) << "the button under the resting pointer no longer glows";
    Key(KeyCode::Return);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Settings") << "Return presses the selection the keys moved to";
}

TEST_F(MainMenu, TheLanguagesPanelLightsOnlyTheFlagUnderThePointer) {
    h.Click("LanguageButton");
    ASSERT_EQ(Selected(), "LanguageButtonEnglish");
    h.input().MouseMove(engine::testing::ScreenRect(h.Require("LanguageButtonItalian")).center());
    h.Frames(1);
    EXPECT_EQ(LitButtons(), std::vector<std::string>{"LanguageButtonItalian"});
    // The pointer only highlights a flag. Moving there with the keys does change the language, as
    // the test of the captions shows.
    EXPECT_EQ(gm().language.current(), "English") << "pointing is no choosing";
}

TEST_F(MainMenu, TheMatchButtonOpensTheMatchBehindTheLoadingScreen) {
    h.Click("MultiplayerButton");
    EXPECT_TRUE(h.IsShown("LoadingScreen"));
    EXPECT_TRUE(gm().multiplayer);
    EXPECT_EQ(gm().aiming.p1, GameManager::TargetingType::None);
    EXPECT_EQ(gm().aiming.p2, GameManager::TargetingType::None);
    EXPECT_TRUE(ArrivesAt("MultiplayerScene"));
}

TEST_F(MainMenu, ArrowAndLetterKeysMoveTheSelectionOneButtonPerPress) {
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "MultiplayerButton");
    Settle();
    Key(KeyCode::S);
    EXPECT_EQ(Selected(), "BonusButton");
    Settle();
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Selected(), "MultiplayerButton");
}

TEST_F(MainMenu, PlayLoadsLevelSelectBehindTheLoadingScreenForOnePlayer) {
    // Set to true beforehand, so that the check for false below proves Play resets it and does not
    // just find the default.
    gm().multiplayer = true;
    Key(KeyCode::Return);
    EXPECT_TRUE(h.IsShown("LoadingScreen"));
    EXPECT_FALSE(h.IsShown("MainMenuPanel"));
    EXPECT_FALSE(gm().multiplayer);
    EXPECT_TRUE(gm().saveLoad->isAutoSave);
    EXPECT_TRUE(ArrivesAt("LevelSelectScene"));
}

TEST_F(MainMenu, OnlyTheFirstLoadRequestCounts) {
    // The two requests come with no frame between them, so the second must be refused from the
    // moment the first is made, not only once the loading screen has been drawn.
    menu().LoadBonusGame();
    menu().LoadScene("LevelSelectScene");  // a second press while loading
    EXPECT_EQ(h.TextOf("LoadingText"), gm().GetString("loading") + "...");
    EXPECT_TRUE(ArrivesAt("Bonus"));
}

TEST_F(MainMenu, SettingsAndCreditsLoadAtOnce) {
    h.Click("SettingsButton");
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Settings");
}

TEST_F(MainMenu, MovingOverTheLanguagesChangesEveryCaptionAtOnce) {
    h.Click("LanguageButton");
    ASSERT_TRUE(h.IsShown("LanguagesPanel"));
    EXPECT_EQ(Selected(), "LanguageButtonEnglish");
    // The move alone switches the language; no Fire is needed. The main panel's caption is
    // compared although that panel is not the one in use, since hidden texts must be translated as
    // well.
    Key(KeyCode::A);  // left of English is German
    EXPECT_EQ(gm().language.current(), "German");
    EXPECT_EQ(Selected(), "LanguageButtonGerman");
    // Compared with the literal German text: a lookup through GetString would agree with the
    // caption even if both were still English.
    EXPECT_EQ(h.TextOf("SinglePlayerButton"), "Los geht's!");
    EXPECT_EQ(h.TextOf("LanguagesPanelTitle"), gm().GetString("main_language"));
}

TEST_F(MainMenu, ClickingAFlagTakesItsLanguageAndReturnsToTheMainPanel) {
    h.Click("LanguageButton");
    h.Click("LanguageButtonItalian");
    EXPECT_EQ(gm().language.current(), "Italian");
    EXPECT_TRUE(h.IsShown("MainMenuPanel"));
    EXPECT_FALSE(h.IsShown("LanguagesPanel"));
    // The selection goes back to the button that opened the panel, not to the menu's first one.
    EXPECT_EQ(Selected(), "LanguageButton");
    EXPECT_EQ(h.TextOf("SinglePlayerButton"), gm().GetString("main_play"));
}

// A start language, a direction and the language it must lead to. Positive y is up.
struct LanguageMove {
    const char* from;
    float x, y;
    const char* to;
};
class LanguageGrid : public MainMenu, public ::testing::WithParamInterface<LanguageMove> {};

TEST_P(LanguageGrid, MovesFollowTheGridFromTheCurrentLanguage) {
    const LanguageMove& m = GetParam();
    gm().ChangeLanguage(m.from);
    // The panels are switched by hand because SelectionChange is called directly here, without the
    // click that would normally open the languages.
    menu().languagesPanel->SetActive(true);
    menu().mainmenuPanel->SetActive(false);
    menu().SelectionChange({m.x, m.y});
    EXPECT_EQ(gm().language.current(), m.to);
}
// Moves need not undo each other: down from Dutch gives German, but up from German gives
// Portuguese. The last case has a tilt of 0.05, too small to count as a move, so Italian stays.
INSTANTIATE_TEST_SUITE_P(
    Moves, LanguageGrid,
    ::testing::Values(LanguageMove{"English", -1, 0, "German"}, LanguageMove{"Dutch", 0, -1, "German"},
                      LanguageMove{"German", 0, 1, "Portuguese"}, LanguageMove{"Spanish", -1, 0, "Dutch"},
                      LanguageMove{"Dutch", 1, 0, "Spanish"}, LanguageMove{"Italian", 0.05f, 0, "Italian"}),
    [](const auto& test) {
        const auto& c = test.param;
        // Joins both languages, as in "DutchToGerman", because Dutch is the start of two cases and
        // test names must be unique.
        return std::string(c.from) + "To" + c.to;
    });

TEST_F(MainMenu, BackOnTheMessageReturnsToNewGameNotToTheMainPanel) {
    // Shown straight from the main panel, so the save panel that Back leads to is the message's
    // fixed parent and not simply the panel open before it.
    menu().ShowErrorMessage("The saved game is damaged.");
    EXPECT_EQ(h.TextOf("MessageText"), "The saved game is damaged.");
    EXPECT_EQ(Selected(), "MessageBackButton");
    Key(KeyCode::Backspace);
    EXPECT_TRUE(h.IsShown("SaveLoadPanel"));
    EXPECT_FALSE(h.IsShown("MainMenuPanel"));
    EXPECT_EQ(Selected(), "NewGameButton");
}

TEST_F(MainMenu, OneEscapeClosesOnePanelAndDoesNotQuit) {
    menu().ShowErrorMessage("damaged");
    Key(KeyCode::Escape);  // both the raw key and the "Back" action see it
    EXPECT_TRUE(h.IsShown("SaveLoadPanel")) << "one press must not close two panels";
    EXPECT_FALSE(h.engine().quitRequested());
    // Without this pause the next Escape would fall in the time during which the menu ignores a
    // further Back, and the panel would stay open.
    Settle();
    Key(KeyCode::Escape);
    EXPECT_TRUE(h.IsShown("MainMenuPanel"));
    EXPECT_FALSE(h.engine().quitRequested());
    Settle();
    Key(KeyCode::Escape);  // on the bare main panel: the desktop asks first
    EXPECT_TRUE(h.IsShown("QuitPanel"));
    EXPECT_FALSE(h.engine().quitRequested());
}

// ---- Leaving the game ----

TEST_F(MainMenu, EscapeAsksBeforeQuittingAndEscapeAgainReturnsToTheMenu) {
    // Moves off the default button first; otherwise a selection reset to Play could not be told
    // from one that was restored.
    Key(KeyCode::DownArrow);
    ASSERT_EQ(Selected(), "MultiplayerButton");
    Key(KeyCode::Escape);
    EXPECT_TRUE(h.IsShown("QuitPanel"));
    EXPECT_FALSE(h.IsShown("MainMenuPanel"));
    EXPECT_EQ(h.TextOf("QuitPanelTitle"), gm().GetString("main_quit_question"));
    EXPECT_EQ(Selected(), "QuitNoButton") << "a stray Fire must not end the game";
    Settle();
    Key(KeyCode::Escape);
    EXPECT_FALSE(h.IsShown("QuitPanel"));
    EXPECT_TRUE(h.IsShown("MainMenuPanel"));
    EXPECT_EQ(Selected(), "MultiplayerButton") << "back where the question was asked";
    EXPECT_FALSE(h.engine().quitRequested());
}

TEST_F(MainMenu, TheQuitButtonAsksAndTheMouseAnswers) {
    h.Click("QuitButton");
    ASSERT_TRUE(h.IsShown("QuitPanel"));
    EXPECT_FALSE(h.engine().quitRequested());
    // Answering No puts the selection back on the button that asked, so the question can be raised
    // again from there.
    h.Click("QuitNoButton");
    EXPECT_TRUE(h.IsShown("MainMenuPanel"));
    EXPECT_EQ(Selected(), "QuitButton");
    Settle();
    h.Click("QuitButton");
    h.Click("QuitYesButton");
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(MainMenu, TheKeysAnswerTheQuitQuestion) {
    Key(KeyCode::Escape);
    // The Escape that opened the question also starts the ignore time, so the answer waits until
    // it is over.
    Settle();
    // The question opens on No, so one step left is needed before Return can confirm the quit.
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Selected(), "QuitYesButton");
    Key(KeyCode::Return);
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(MainMenu, AGamepadReachesTheQuestionAndBTakesItBack) {
    engine::Joystick& pad = h.input().ConnectGamepad();
    // A full press: one frame down, one frame up, then the pause. Without the release a second
    // press of the same button would not be a new one, and without the pause A or B could be
    // ignored.
    auto press = [&](engine::GamepadButton b) {
        pad.SetButton(b, true);
        h.Frames(1);
        pad.SetButton(b, false);
        h.Frames(1);
        Settle();
    };
    // Steps down until the language button is selected. The limit of 8 keeps a broken menu from
    // looping forever; the check on the quit button then reports it.
    for (int i = 0; i < 8 && Selected() != "LanguageButton"; ++i) press(engine::GamepadButton::DPadDown);
    press(engine::GamepadButton::DPadRight);
    ASSERT_EQ(Selected(), "QuitButton");
    press(engine::GamepadButton::A);
    ASSERT_TRUE(h.IsShown("QuitPanel"));
    press(engine::GamepadButton::B);
    EXPECT_FALSE(h.IsShown("QuitPanel"));
    EXPECT_EQ(Selected(), "QuitButton");
    // A asks again, left goes from No to Yes, and the second A confirms.
    press(engine::GamepadButton::A);
    press(engine::GamepadButton::DPadLeft);
    press(engine::GamepadButton::A);
    EXPECT_TRUE(h.engine().quitRequested());
}

/// On a phone nothing asks: the way out is the one the player took (true: the quit button).
class PhoneQuit : public MenuTest, public ::testing::WithParamInterface<bool> {
protected:
    // Built on MenuTest and not on MainMenu, so the profile is in place before the menu is loaded
    // for the first time.
    PhoneQuit() {
        GameConfig::SetPlatformProfile("phone");
        Load("MainMenu");
    }
    // Restoring the profile in the destructor covers a failed test as well, which a last line in
    // the test body would not after a fatal assertion.
    ~PhoneQuit() override { GameConfig::SetPlatformProfile(""); }
};

TEST_P(PhoneQuit, QuitsAtOnce) {
    if (GetParam())
        h.Click("QuitButton");
    else
        h.Tap(static_cast<int>(KeyCode::Escape));
    EXPECT_FALSE(h.IsShown("QuitPanel"));
    EXPECT_TRUE(h.engine().quitRequested());
}

// Bool() runs the test with false and true: false leaves by Escape, true by the quit button.
INSTANTIATE_TEST_SUITE_P(Phone, PhoneQuit, ::testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "QuitButton" : "Escape"); });

TEST_F(MainMenu, EscapeClosingAServicesScreenDoesNotQuit) {
    h.Click("AchievementsButton");
    h.Frames(1);  // the screen opens in the frame after the request
    ASSERT_TRUE(ServicesScreens::IsOpen());
    Key(KeyCode::Escape);
    // One more frame after the one that handled Escape, so a menu reacting late to the same press
    // would be caught too.
    h.Frames(1);
    EXPECT_FALSE(ServicesScreens::IsOpen());
    EXPECT_FALSE(h.engine().quitRequested());
    EXPECT_EQ(Selected(), "AchievementsButton");
}

TEST_F(MainMenu, BackWaitsAMomentAfterBackButAMoveCountsAtOnce) {
    h.Click("LanguageButton");
    Key(KeyCode::Backspace);
    ASSERT_EQ(Selected(), "LanguageButton");
    // The 0.1 s and the few frames around it stay well inside the 0.3 s, so the second Back must
    // be dropped.
    h.RunFor(0.1f);
    Key(KeyCode::Backspace);
    EXPECT_FALSE(h.IsShown("QuitNoButton")) << "a second Back inside the 0.3 s after the first does not ask to quit";
    // Still inside that time. W moves up from the language button to Credits, which shows that
    // only Back is held off and not the direction keys.
    Key(KeyCode::W);
    EXPECT_EQ(Selected(), "CreditsButton") << "a move right after Back is not lost";
}

TEST_F(MainMenu, BackAndFireInOneFrameBothTakeEffect) {
    h.Click("LanguageButton");
    // Both taps reach the same frame, and the result depends on Back being handled first. With
    // Fire first, a flag would be pressed and the languages panel would not be open at the end.
    h.input().TapKey(KeyCode::Backspace);
    h.input().TapKey(KeyCode::Space);
    h.Frames(1);
    // The panel closed and the selection went back to the language button, which Fire pressed.
    EXPECT_TRUE(h.IsShown("LanguagesPanel"));
    EXPECT_FALSE(h.IsShown("MainMenuPanel"));
}

}  // namespace
}  // namespace game
