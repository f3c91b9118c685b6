// The main menu through its scene: panels, languages, keys and the way out.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "game/core/GameConfig.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/services/AchievementController.h"
#include "game/services/ServicesScreens.h"
#include "game/ui/MenuController.h"
#include "game/ui/SceneLoader.h"
#include "tests/game/ui/MenuFixture.h"

namespace game {
namespace {

using engine::KeyCode;

class MainMenu : public MenuTest {
protected:
    MainMenu() { Load("MainMenu"); }
    MenuController& menu() { return h.Find<MenuController>(); }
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
    EXPECT_EQ(gm().currentScene, "MainMenu");
}

TEST_F(MainMenu, OnAPhoneTheMatchButtonStaysHiddenAndTheKeysPassIt) {
    GameConfig::SetPlatformProfile("phone");
    Load("MainMenu");
    EXPECT_FALSE(h.IsShown("MultiplayerButton"));
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "BonusButton");
    GameConfig::SetPlatformProfile("");
}

TEST_F(MainMenu, TheMatchButtonOpensTheMatchBehindTheLoadingScreen) {
    h.Click("MultiplayerButton");
    EXPECT_TRUE(h.IsShown("LoadingScreen"));
    EXPECT_TRUE(gm().multiplayer);
    EXPECT_EQ(gm().targetingTypeP1, GameManager::TargetingType::None);
    EXPECT_EQ(gm().targetingTypeP2, GameManager::TargetingType::None);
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
    gm().multiplayer = true;
    Key(KeyCode::Return);
    EXPECT_TRUE(h.IsShown("LoadingScreen"));
    EXPECT_FALSE(h.IsShown("MainMenuPanel"));
    EXPECT_FALSE(gm().multiplayer);
    EXPECT_TRUE(gm().saveLoad->isAutoSave);
    EXPECT_TRUE(ArrivesAt("LevelSelectScene"));
}

TEST_F(MainMenu, OnlyTheFirstLoadRequestCounts) {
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
    Key(KeyCode::A);  // left of English is German
    EXPECT_EQ(gm().currentLang, "German");
    EXPECT_EQ(Selected(), "LanguageButtonGerman");
    EXPECT_EQ(h.TextOf("SinglePlayerButton"), "Los geht's!");
    EXPECT_EQ(h.TextOf("LanguagesPanelTitle"), gm().GetString("main_language"));
}

TEST_F(MainMenu, ClickingAFlagTakesItsLanguageAndReturnsToTheMainPanel) {
    h.Click("LanguageButton");
    h.Click("LanguageButtonItalian");
    EXPECT_EQ(gm().currentLang, "Italian");
    EXPECT_TRUE(h.IsShown("MainMenuPanel"));
    EXPECT_FALSE(h.IsShown("LanguagesPanel"));
    EXPECT_EQ(Selected(), "LanguageButton");
    EXPECT_EQ(h.TextOf("SinglePlayerButton"), gm().GetString("main_play"));
}

struct LanguageMove {
    const char* from;
    float x, y;
    const char* to;
};
class LanguageGrid : public MainMenu, public ::testing::WithParamInterface<LanguageMove> {};

TEST_P(LanguageGrid, MovesFollowTheGridFromTheCurrentLanguage) {
    const LanguageMove& m = GetParam();
    gm().ChangeLanguage(m.from);
    menu().languagesPanel->SetActive(true);
    menu().mainmenuPanel->SetActive(false);
    menu().SelectionChange({m.x, m.y});
    EXPECT_EQ(gm().currentLang, m.to);
}
INSTANTIATE_TEST_SUITE_P(Moves, LanguageGrid,
                         ::testing::Values(LanguageMove{"English", -1, 0, "German"},
                                           LanguageMove{"Dutch", 0, -1, "German"},
                                           LanguageMove{"German", 0, 1, "Portuguese"},
                                           LanguageMove{"Spanish", -1, 0, "Dutch"},
                                           LanguageMove{"Dutch", 1, 0, "Spanish"},
                                           LanguageMove{"Italian", 0.05f, 0, "Italian"}),
    [](const auto& test) { const auto& c = test.param; return std::string(c.from) + "To" + c.to; });

TEST_F(MainMenu, BackOnTheMessageReturnsToNewGameNotToTheMainPanel) {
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
    Settle();
    Key(KeyCode::Escape);
    EXPECT_TRUE(h.IsShown("MainMenuPanel"));
    EXPECT_FALSE(h.engine().quitRequested());
    Settle();
    Key(KeyCode::Escape);
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(MainMenu, EscapeClosingAServicesScreenDoesNotQuit) {
    h.Click("AchievementsButton");
    h.Frames(1);  // the screen opens in the frame after the request
    ASSERT_TRUE(ServicesScreens::IsOpen());
    Key(KeyCode::Escape);
    h.Frames(1);
    EXPECT_FALSE(ServicesScreens::IsOpen());
    EXPECT_FALSE(h.engine().quitRequested());
    EXPECT_EQ(Selected(), "AchievementsButton");
}

TEST_F(MainMenu, KeysAreIgnoredForAMomentAfterBack) {
    h.Click("LanguageButton");
    Key(KeyCode::Backspace);
    ASSERT_EQ(Selected(), "LanguageButton");
    h.RunFor(0.2f);
    Key(KeyCode::W);
    EXPECT_EQ(Selected(), "LanguageButton") << "inside the 0.3 s after Back";
    h.RunFor(0.15f);
    Key(KeyCode::W);
    EXPECT_EQ(Selected(), "CreditsButton");
}

TEST_F(MainMenu, BackAndFireInOneFrameBothTakeEffect) {
    h.Click("LanguageButton");
    h.input().TapKey(KeyCode::Backspace);
    h.input().TapKey(KeyCode::Space);
    h.Frames(1);
    // The panel closed and the selection went back to the language button, which Fire pressed.
    EXPECT_TRUE(h.IsShown("LanguagesPanel"));
    EXPECT_FALSE(h.IsShown("MainMenuPanel"));
}

}  // namespace
}  // namespace game
