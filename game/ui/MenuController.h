#pragma once
// The main menu: the hub between the game's modes. A main panel of buttons, and three
// secondary panels (save/load, languages, an error message). Single play, the match and the
// bonus game are loaded behind the loading screen; settings and credits at once.
//
// It registers as "MainMenu"; raw keys reach it through the game manager's MainMenu*
// forwarders, and it reads input-mapping player 0 itself.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PressRepeat.h"
#include "engine/ui/UiEvent.h"
#include "game/core/SceneControllers.h"

namespace engine {
class Button;
class GameObject;
class Player;
class Text;
}  // namespace engine

namespace game {

class SceneLoader;

class MenuController final : public engine::ComponentOf<MenuController>, public MainMenuControls {
public:
    static constexpr int kLanguageCount = 7;
    /// Language names by button index: the order of the language buttons.
    static constexpr std::array<const char*, kLanguageCount> kLanguages = {"English", "French",     "German", "Spanish",
                                                                           "Italian", "Portuguese", "Dutch"};
    /// "Back" and "Fire" are not read for this long after either was handled, seconds.
    static constexpr float kKeySwallowTime = 0.3f;
    /// How often a held direction moves again, seconds.
    static constexpr float kMoveRepeat = 0.3f;

    // ---- Scene references ----
    engine::GameObject* multiplayerButton = nullptr;
    engine::Button* singlePlayerButton = nullptr;
    engine::Button* newGameButton = nullptr;
    engine::Button* messageBackButton = nullptr;
    /// The main panel's button that opens the languages panel (selected again when it closes).
    engine::Button* languageButton = nullptr;
    engine::GameObject* iconsRow = nullptr;
    engine::GameObject* iconsRowSwitch = nullptr;
    engine::GameObject* iconsRowiOS = nullptr;
    engine::GameObject* iconsRowGooglePlay = nullptr;
    engine::GameObject* saveLoadOverlayPanel = nullptr;
    engine::GameObject* sceneLoadOverlayPanel = nullptr;
    engine::GameObject* saveLoadPanel = nullptr;
    engine::GameObject* mainmenuPanel = nullptr;
    engine::GameObject* languagesPanel = nullptr;
    engine::GameObject* messagePanel = nullptr;
    /// "Quit the game?" with Yes and No, where the platform asks before quitting.
    engine::GameObject* quitPanel = nullptr;
    engine::Button* quitNoButton = nullptr;
    engine::Text* singleplayerButtonLabel = nullptr;
    engine::Text* multiplayerButtonLabel = nullptr;
    engine::Text* bonusGameButtonLabel = nullptr;
    engine::Text* newGameButtonLabel = nullptr;
    engine::Text* loadGameButtonLabel = nullptr;
    engine::Text* backButtonLabel = nullptr;
    engine::Text* messageLabel = nullptr;
    engine::Text* saveLoadBackButtonLabel = nullptr;
    engine::Text* messageBackButtonLabel = nullptr;
    engine::Text* languageBackButtonLabel = nullptr;
    /// English, French, German, Spanish, Italian, Portuguese, Dutch.
    std::array<engine::Button*, kLanguageCount> languageButtons{};
    SceneLoader* sceneLoader = nullptr;
    /// Set once this menu has started a scene load.
    bool sceneLoaderActive = false;

    // ---- Input state ----
    engine::Player* player = nullptr;
    engine::Vector2 moveVector{0, 0};
    bool actionButton = false;
    bool backButton = false;
    float keySwallowTimer = 0;
    /// The UI's selected control when "Fire" was last handled.
    engine::GameObject* currentButton = nullptr;
    engine::GameObject* safeArea = nullptr;
    engine::GameObject* title = nullptr;

    /// Further captions of this screen's own layout: (label, language key), set by LayoutUI.
    std::vector<std::pair<engine::Text*, std::string>> extraCaptions;
    /// Raised after LayoutUI has set the captions (the language button's flag follows it).
    engine::UiEvent<> onLayout;

    // ---- Operations bound to the buttons or called by other subsystems ----
    void SinglePlayerButtonPressed();
    void NewGame();
    void LoadSinglePlayer() override;
    void LoadMultiPlayer();
    void LoadBonusGame();
    void LoadSettings();
    void LoadCredits();
    void SaveLoadGame();
    void LoadGame();
    void ControllerButtonPressed();
    void LanguageButtonPressed(const std::string& lang);
    void DisplayAchievements();
    void DisplayLeaderboards();
    void SelectionChange(engine::Vector2 direction);
    void ItemSelected(engine::GameObject* item);
    void BackButtonPressed();
    void ShowErrorMessage(const std::string& message) override;
    void LoadScene(const std::string& scene);
    void SetUpLanguagesPanel();
    void LayoutUI();
    /// Ends the program (the quit question's Yes, or at once where the platform does not ask).
    void QuitGame();
    /// The quit button and Escape on the main panel: asks first where the platform says so
    /// (a desktop), quits at once elsewhere.
    void RequestQuit();

    /// "Back" from a raw key: the input-mapping "Back" of the same key press is not taken twice.
    void KeyBack() override;
    /// A raw-key direction or selection; ignored while a services screen takes the keys.
    void KeyDirection(engine::Vector2 direction) override;
    void KeySelect(engine::GameObject* item) override;
    /// Whether a secondary panel, an overlay or a services screen stands over the main panel.
    bool SubPanelOpen() const;
    /// Index of a language name in kLanguages; -1 for any other name.
    static int LanguageIndex(const std::string& name);

    // ---- Engine callbacks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ReadInput();
    void ProcessInput();
    void HandleBack();
    /// A services screen is showing, or closed in this frame: it takes "Back" and Escape.
    bool ServicesOver() const;
    void SelectLanguageMove(engine::Vector2 direction);
    void Select(engine::Button* button);
    void RememberSelection();

    engine::PressRepeat moveRepeat_{kMoveRepeat};
    /// Frame in which a "Back" was last taken (one key press reaches the menu on two paths).
    int lastBackFrame_ = -1;
    /// Something stood over the main panel when the last frame ended: that frame's Escape
    /// closes it rather than quitting.
    bool coveredLastFrame_ = false;
    /// A services screen showed when the last frame ended: the key press that closed it is its own.
    bool servicesLastFrame_ = false;
    /// The control selected when a services screen or the quit question was opened; selected
    /// again once it closes.
    engine::Ref<engine::GameObject> resumeSelection_;
};

}  // namespace game
