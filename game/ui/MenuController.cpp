/*
 * Turns input into selection moves, button presses and panel changes on the main menu, and starts
 * the scene loads that leave it. Input arrives on two paths that share the same handlers: Update
 * polls the input-mapping player, while KeyBack, KeyDirection and KeySelect take raw keys. No
 * separate record of the current panel is kept; BackButtonPressed and SubPanelOpen ask which
 * panels are active. LateUpdate notes what stood over the main panel at the end of the frame, and
 * the next frame's Back and Escape handling relies on that note, so a key press that closes
 * something does not also quit.
 */
#include "game/ui/MenuController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/SafeAreaFit.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"
#include "game/services/ServicesScreens.h"
#include "game/ui/SceneLoader.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Vector2;

// Moves over the languages panel, by language index: left, right, and to the other row.
// The panel has English, French, German above and Spanish, Italian, Portuguese, Dutch below.
struct LanguageMoves {
    int left, right, otherRow;
};
// Each row wraps round on itself: left from English (0) gives German (2), left from Spanish (3)
// gives Dutch (6). The lower row has one button more, so Portuguese and Dutch both lead to German,
// while German leads back to Portuguese only.
constexpr std::array<LanguageMoves, MenuController::kLanguageCount> kLanguageMoves = {{
    {2, 1, 3},  // English
    {0, 2, 4},  // French
    {1, 0, 5},  // German
    {6, 4, 0},  // Spanish
    {3, 5, 1},  // Italian
    {4, 6, 2},  // Portuguese
    {5, 3, 2},  // Dutch
}};

// A direction component must exceed this in size to count. ReadInput delivers only -1, 0 or 1, so
// its moves pass.
constexpr float kMoveThreshold = 0.1f;

// A panel that was not wired up (null) counts as closed. This reads the object's own flag,
// whatever its parents' state.
bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }

}  // namespace

// The comparison is exact, so a different spelling or letter case gives -1 and callers must check
// before indexing.
int MenuController::LanguageIndex(const std::string& name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (name == kLanguages[static_cast<std::size_t>(i)]) return i;
    return -1;
}

// ---- Life cycle ----

void MenuController::Awake() {
    player = engine::InputMapper::Instance().GetPlayer(0);
    if (GameManager::instance && safeArea) FitToSafeArea(safeArea);
}

// Registration with the router comes first, so raw keys can reach the menu. The layout rebuild
// comes last because the captions set by LayoutUI can change the size of the buttons.
void MenuController::Start() {
    // The two-player match needs a second pair of hands on the controls: desktops offer it.
    Show(multiplayerButton, GameConfig::ShowMultiplayer());
    GameManager* gm = GameManager::instance;
    if (gm) gm->router.Register(*this);
    LayoutUI();
    SetUpLanguagesPanel();
    if (gm) gm->SceneSetup(&gameObject());
    if (mainmenuPanel)
        if (auto* rt = mainmenuPanel->GetComponent<engine::RectTransform>())
            engine::RectTransform::ForceRebuildLayout(*rt);
}

void MenuController::Update() {
    // Both overlays follow their flags in every frame, before input is handled, because
    // SubPanelOpen reads the save/load overlay's active state.
    GameManager* gm = GameManager::instance;
    Show(saveLoadOverlayPanel, gm && gm->saveLoad && gm->saveLoad->saveUIVisible);
    Show(sceneLoadOverlayPanel, sceneLoaderActive);

    // Counts down from kKeySwallowTime and stops at 0. Only the polled "Fire" and "Back" wait for
    // it; KeyBack and KeySelect do not look at it.
    keySwallowTimer = std::max(0.0f, keySwallowTimer - engine::Time::deltaTime());
    if (!ServicesOver()) {
        ReadInput();
        // Just after "Back" or "Fire" those two wait; a move is never lost.
        if (keySwallowTimer > 0) actionButton = backButton = false;
        ProcessInput();
    } else {
        // ReadInput is skipped here and does not step the repeat, so it is cleared rather than
        // left with the directions held before the services screen opened.
        moveRepeat_.Reset();
    }
    // Escape on the bare main panel leaves the game (asking first on a desktop); while anything
    // stands over the panel the same key press only closes it.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !coveredLastFrame_ && !SubPanelOpen()) RequestQuit();
}

// Runs after Update, so both flags still describe the previous frame while input is handled.
// Example: Escape closes the languages panel during Update; SubPanelOpen is then already false,
// but coveredLastFrame_ is still true and the quit check fails. Only here does the flag drop, and
// the next Escape can quit.
void MenuController::LateUpdate() {
    const bool servicesOpen = ServicesScreens::IsOpen();
    // The services screen takes the selection while it shows; the keys get it back after.
    if (servicesLastFrame_ && !servicesOpen)
        if (engine::GameObject* go = resumeSelection_.get(); go && go->activeInHierarchy())
            if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(go);
    coveredLastFrame_ = SubPanelOpen();
    servicesLastFrame_ = servicesOpen;
}

// Must be called before the new screen or panel takes the selection. Without an event system
// nothing is remembered.
void MenuController::RememberSelection() {
    auto* events = engine::EventSystem::current();
    resumeSelection_.Reset(events ? events->currentSelectedGameObject() : nullptr);
}

// The second half keeps the menu's input off for the rest of the frame in which the services
// screen closes, until LateUpdate clears the flag.
bool MenuController::ServicesOver() const { return ServicesScreens::IsOpen() || servicesLastFrame_; }

bool MenuController::SubPanelOpen() const {
    return Active(saveLoadPanel) || Active(languagesPanel) || Active(messagePanel) || Active(quitPanel) ||
           sceneLoaderActive || Active(saveLoadOverlayPanel) || ServicesScreens::IsOpen();
}

// ---- Input ----

void MenuController::ReadInput() {
    // Cleared before the player check, so that without a player no press from an earlier frame is
    // acted on again.
    moveVector = {0, 0};
    actionButton = backButton = false;
    if (!player) return;
    actionButton = player->GetButtonDown("Fire");
    backButton = player->GetButtonDown("Back");
    // Each press moves once, however soon after the last; a held direction moves again at the
    // repeat pace.
    enum : unsigned { kRight = 1, kLeft = 2, kUp = 4, kDown = 8 };
    unsigned held = 0, pressed = 0;
    // Both axis names set the same bits, so a direction held on the two at once counts as one.
    for (const char* axis : {"Move Horizontal", "Move LS Horizontal"}) {
        held |= (player->GetButton(axis) ? kRight : 0u) | (player->GetNegativeButton(axis) ? kLeft : 0u);
        pressed |=
            (player->GetPositiveButtonDown(axis) ? kRight : 0u) | (player->GetNegativeButtonDown(axis) ? kLeft : 0u);
    }
    for (const char* axis : {"Move Vertical", "Move LS Vertical"}) {
        held |= (player->GetButton(axis) ? kUp : 0u) | (player->GetNegativeButton(axis) ? kDown : 0u);
        pressed |=
            (player->GetPositiveButtonDown(axis) ? kUp : 0u) | (player->GetNegativeButtonDown(axis) ? kDown : 0u);
    }
    // Unscaled time keeps the repeat pace independent of the game's time scale.
    const unsigned moves = moveRepeat_.Step(held, pressed, engine::Time::unscaledTime());
    // One direction is taken per frame, in the order right, left, up, down. With right and up
    // together, moves is 1 | 4 = 5 and only x is set, so moveVector is never diagonal.
    if (moves & kRight)
        moveVector.x = 1;
    else if (moves & kLeft)
        moveVector.x = -1;
    else if (moves & kUp)
        moveVector.y = 1;
    else if (moves & kDown)
        moveVector.y = -1;
}

void MenuController::ProcessInput() {
    if (backButton) {
        HandleBack();
        keySwallowTimer = kKeySwallowTime;
    }
    // The move comes before "Fire", so when both fall in one frame the newly selected control is
    // the one pressed.
    if (moveVector.x != 0 || moveVector.y != 0) SelectionChange(moveVector);
    if (actionButton) {
        auto* events = engine::EventSystem::current();
        currentButton = events ? events->currentSelectedGameObject() : nullptr;
        if (currentButton) ItemSelected(currentButton);
        keySwallowTimer = kKeySwallowTime;
    }
}

void MenuController::HandleBack() {
    // Escape is both a raw key and the "Back" action: one press closes one panel.
    if (lastBackFrame_ == engine::Time::frameCount()) return;
    // Whichever path comes first in a frame stamps it, and the second returns above. Without the
    // stamp, one press on the message panel would first bring back the save/load panel and then
    // close that too.
    lastBackFrame_ = engine::Time::frameCount();
    BackButtonPressed();
}

void MenuController::KeyBack() {
    if (ServicesOver()) return;
    HandleBack();
}

void MenuController::KeyDirection(Vector2 direction) {
    if (!ServicesOver()) SelectionChange(direction);
}

void MenuController::KeySelect(engine::GameObject* item) {
    if (!ServicesOver()) ItemSelected(item);
}

// ---- Navigation ----

void MenuController::SelectionChange(Vector2 direction) {
    // While the languages panel shows, moves go through the fixed table instead of the event
    // system, because each move also applies the language it lands on.
    if (languagesPanel && languagesPanel->activeSelf()) {
        SelectLanguageMove(direction);
        return;
    }
    auto* events = engine::EventSystem::current();
    if (!events) return;
    // The vertical part is tested first, so a diagonal such as (1, 1) moves up.
    if (direction.y > kMoveThreshold)
        events->Move(engine::MoveDirection::Up);
    else if (direction.y < -kMoveThreshold)
        events->Move(engine::MoveDirection::Down);
    else if (direction.x > kMoveThreshold)
        events->Move(engine::MoveDirection::Right);
    else if (direction.x < -kMoveThreshold)
        events->Move(engine::MoveDirection::Left);
}

void MenuController::SelectLanguageMove(Vector2 direction) {
    GameManager* gm = GameManager::instance;
    // The move starts from the language in use, not from the selected button. Example: with French
    // (1), right gives 2, so the German button is selected and the game switches to German. An
    // unlisted language makes no move.
    const int current = gm ? LanguageIndex(gm->language.current()) : -1;
    if (current < 0) return;
    const LanguageMoves& moves = kLanguageMoves[static_cast<std::size_t>(current)];
    int target = -1;
    if (direction.x < -kMoveThreshold)
        target = moves.left;
    else if (direction.x > kMoveThreshold)
        target = moves.right;
    else if (direction.y != 0)
        target = moves.otherRow;
    if (target < 0) return;
    Select(languageButtons[static_cast<std::size_t>(target)]);
    LanguageButtonPressed(kLanguages[static_cast<std::size_t>(target)]);
}

// An item without a Button is logged and otherwise ignored.
void MenuController::ItemSelected(engine::GameObject* item) {
    if (!item) return;
    engine::Debug::DevLog("SELECTING GO: " + item->name);
    if (auto* button = item->GetComponent<engine::Button>()) button->Press();
}

// With a null button or no event system the selection stays as it was, so callers need not check
// their references.
void MenuController::Select(engine::Button* button) {
    auto* events = engine::EventSystem::current();
    if (events && button) events->SetSelectedGameObject(&button->gameObject());
}

// ---- Panels ----

void MenuController::BackButtonPressed() {
    // The keyboard selection goes back to the button that leads to the closed panel, so it is
    // never left on a hidden control.
    if (Active(saveLoadPanel)) {
        // The first open panel in the order of these tests is closed, one per call. The main panel
        // is shown before the selection moves to a button on it.
        Show(saveLoadPanel, false);
        Show(mainmenuPanel, true);
        Select(singlePlayerButton);
    } else if (Active(languagesPanel)) {
        Show(languagesPanel, false);
        Show(mainmenuPanel, true);
        Select(languageButton);
    } else if (Active(messagePanel)) {
        Show(messagePanel, false);
        Show(saveLoadPanel, true);
        Select(newGameButton);
    } else if (Active(quitPanel)) {
        // "No": back to the menu, on the control the question was asked from.
        Show(quitPanel, false);
        // Shown before the check below: a button inside a hidden panel is not active in the
        // hierarchy and would be passed over.
        Show(mainmenuPanel, true);
        engine::GameObject* back = resumeSelection_.get();
        if (back && back->activeInHierarchy()) {
            if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(back);
        } else {
            Select(singlePlayerButton);
        }
    } else if (!SubPanelOpen() && !coveredLastFrame_) {
        // Back on the bare main panel (B on a gamepad) asks to leave, as Escape does.
        RequestQuit();
    }
}

// Hides the other panels, so the message stands alone. Back then leads to the save/load panel,
// whichever panel was showing before.
void MenuController::ShowErrorMessage(const std::string& message) {
    Show(messagePanel, true);
    Show(languagesPanel, false);
    Show(saveLoadPanel, false);
    Show(mainmenuPanel, false);
    if (messageLabel) messageLabel->SetText(message);
    Select(messageBackButton);
}

// Runs in Start and again after each language choice, so it must stay repeatable. It also turns
// the title back on and leaves only one of the four icon rows showing.
void MenuController::LayoutUI() {
    SetCaption(singleplayerButtonLabel, "main_play");
    SetCaption(bonusGameButtonLabel, "main_bonus");
    SetCaption(newGameButtonLabel, "main_newgame");
    SetCaption(loadGameButtonLabel, "main_loadgame");
    SetCaption(backButtonLabel, "main_back");
    SetCaption(saveLoadBackButtonLabel, "main_back");
    SetCaption(messageBackButtonLabel, "main_back");
    for (auto& [label, key] : extraCaptions) SetCaption(label, key);
    Show(title, true);
    Show(iconsRow, false);
    Show(iconsRowSwitch, false);
    Show(iconsRowiOS, false);
    Show(iconsRowGooglePlay, true);
    onLayout.Invoke();
}

void MenuController::SetUpLanguagesPanel() {
    // Only while the panel shows: a hidden flag holding the selection would leave the keys
    // with nothing to move or press on the main panel.
    if (languagesPanel && !languagesPanel->activeInHierarchy()) return;
    GameManager* gm = GameManager::instance;
    // No game manager, an empty name and an unlisted name all end at index 0, English; "Dutch"
    // gives 6.
    const int index = gm && !gm->language.current().empty() ? LanguageIndex(gm->language.current()) : 0;
    Select(languageButtons[static_cast<std::size_t>(index < 0 ? 0 : index)]);
}

void MenuController::LanguageButtonPressed(const std::string& lang) {
    // The language changes first, since LayoutUI sets the captions from it.
    if (GameManager::instance) GameManager::instance->ChangeLanguage(lang);
    LayoutUI();
}

// ---- Leaving the menu ----

void MenuController::SinglePlayerButtonPressed() { NewGame(); }

void MenuController::NewGame() {
    engine::Debug::DevLog("Start a new game... choose Save Location");
    LoadSinglePlayer();
}

void MenuController::LoadSinglePlayer() {
    // The game manager is prepared before the load starts, so the next scene finds single-player
    // mode, autosave and the controller choice already in place.
    if (GameManager* gm = GameManager::instance) {
        gm->EnableMultiplayer(false);
        gm->session.SetInPlay(false);
        if (gm->saveLoad) gm->saveLoad->isAutoSave = true;
        gm->controllers.ChooseControllerForSinglePlayerGameplay();
    }
    LoadScene("LevelSelectScene");
}

void MenuController::LoadMultiPlayer() {
    if (GameManager* gm = GameManager::instance) {
        gm->EnableMultiplayer(true);
        gm->session.SetInPlay(false);
        // Clears both players' aiming choice before the match scene loads.
        gm->aiming.p1 = gm->aiming.p2 = GameManager::TargetingType::None;
        gm->controllers.ReassignControllers(true);
    }
    LoadScene("MultiplayerScene");
}

void MenuController::LoadBonusGame() { LoadScene("Bonus"); }
// Settings and credits bypass the loading screen, so sceneLoaderActive stays false.
void MenuController::LoadSettings() { engine::SceneManager::LoadScene("Settings"); }
void MenuController::LoadCredits() { engine::SceneManager::LoadScene("Credits"); }
void MenuController::SaveLoadGame() { Select(newGameButton); }
void MenuController::LoadGame() {}
void MenuController::ControllerButtonPressed() {}

void MenuController::DisplayAchievements() {
    // Remembered before the services screen opens and takes the selection; LateUpdate restores it
    // after closing.
    RememberSelection();
    if (GameManager* gm = GameManager::instance; gm && AchievementsOf(*gm)) AchievementsOf(*gm)->ShowAchievements();
}

void MenuController::DisplayLeaderboards() {
    RememberSelection();
    if (GameManager* gm = GameManager::instance; gm && AchievementsOf(*gm))
        AchievementsOf(*gm)->ShowLeaderboard(std::nullopt);
}

void MenuController::LoadScene(const std::string& scene) {
    Show(title, false);
    Show(languagesPanel, false);
    Show(saveLoadPanel, false);
    Show(mainmenuPanel, false);
    // From here SubPanelOpen is true, so Back and Escape no longer ask to quit, and Update shows
    // the scene-load overlay.
    sceneLoaderActive = true;
    if (!sceneLoader) return;
    // The name must be set before ShowLoadingScreen, which starts loading it.
    sceneLoader->scene = scene;
    sceneLoader->ShowLoadingScreen();
}

void MenuController::RequestQuit() {
    if (!quitPanel || !GameConfig::ConfirmQuit()) {
        QuitGame();
        return;
    }
    // A second request must stop here, or RememberSelection would replace the menu's control with
    // one on the quit panel.
    if (Active(quitPanel)) return;
    RememberSelection();
    Show(mainmenuPanel, false);
    Show(quitPanel, true);
    Select(quitNoButton);  // a stray press of Fire keeps the game running
}

void MenuController::QuitGame() {
    engine::Debug::Log("Application is quitting...");
    // Without an engine instance only the log line is written.
    if (auto* e = engine::Engine::TryInstance()) e->Quit();
}

}  // namespace game
