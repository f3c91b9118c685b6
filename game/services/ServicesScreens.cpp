#include "game/services/ServicesScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/LaunchOptions.h"
#include "game/core/GameManager.h"
#include "game/i18n/Translate.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementGooglePlay.h"
#include "game/services/AchievementsOf.h"
#include "game/services/AchievementsPage.h"
#include "game/services/LeaderboardsPage.h"
#include "game/services/ServicesBoard.h"

namespace game {

using engine::GameObject;

namespace {

bool openNow = false;

}  // namespace

bool ServicesScreens::IsOpen() { return openNow; }

GameObject* ServicesScreens::overlay() const { return overlay_.get(); }

engine::GameServices* ServicesScreens::Client() const {
    GameManager* gm = GameManager::instance;
    if (!gm || !AchievementPlatformOf(*gm)) return nullptr;
    return &AchievementPlatformOf(*gm)->Client();
}

void ServicesScreens::Update() {
    // A copy of the manager object made by a reloaded scene stands down.
    if (!GameManager::instance || &GameManager::instance->gameObject() != &gameObject()) return;
    engine::GameServices* client = Client();
    if (!client) return;
    if (open_ && !overlay_) {
        // The scene under the overlay was replaced, and the overlay with it.
        open_ = openNow = false;
        client->ClearRequest();
        return;
    }
    if (!open_) {
        OpenLaunchScreen(*client);
        if (client->RequestedScreen().screen != engine::ServicesScreen::None) Open(client->RequestedScreen());
        return;
    }
    ReadInput();
}

void ServicesScreens::ReadInput() {
    using engine::Input;
    using engine::KeyCode;
    const engine::Player* player = GameManager::instance->player;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Backspace) ||
        (player && player->GetButtonDown("Back"))) {
        Close();
        return;
    }
    // The close button is the screen's only control: confirming presses it.
    if (Input::GetKeyDown(KeyCode::Return) || (player && player->GetButtonDown("Fire")))
        if (engine::Button* close = closeButton_.get()) close->Press();
}

void ServicesScreens::OpenLaunchScreen(engine::GameServices& client) {
    // Asked for on the command line (to look at the screens): once, over the first scene.
    std::string& wanted = LaunchOptions::current().openScreen;
    if (wanted == "achievements") client.ShowAchievementsUI();
    if (wanted == "leaderboards") client.ShowLeaderboardUI(std::nullopt);
    wanted.clear();
}

void ServicesScreens::OnDestroy() {
    if (open_) openNow = false;
}

void ServicesScreens::Close() {
    if (GameObject* o = overlay_.get()) engine::Object::Destroy(*o);
    overlay_.Reset(nullptr);
    closeButton_.Reset(nullptr);
    open_ = openNow = false;
    if (engine::GameServices* client = Client()) client->ClearRequest();
}

void ServicesScreens::Open(const engine::ScreenRequest& request) {
    engine::Scene& scene = engine::SceneManager::activeScene();
    ServicesBoard board = ServicesBoard::Build(scene, sortingOrder);
    board.blocker.GetComponent<engine::Button>()->onClick.AddListener([this] { Close(); });
    board.close.onClick.AddListener([this] { Close(); });
    board.close.gameObject().GetComponentInChildren<engine::Text>()->text = Translate("services_close");

    engine::GameServices& client = *Client();
    GameManager* gm = GameManager::instance;
    if (request.screen == engine::ServicesScreen::Achievements) {
        board.title.text = Translate("services_achievements");
        if (const AchievementController* achievements = AchievementsOf(*gm))
            BuildAchievementsPage(scene, board.panel, achievements->achievements);
    } else if (request.screen == engine::ServicesScreen::Leaderboard && LeaderboardIndex(request.leaderboardId) >= 0) {
        board.title.text = Translate("services_leaderboards");
        BuildOneLeaderboard(scene, board.panel, client, request.leaderboardId);
    } else {
        board.title.text = Translate("services_leaderboards");
        BuildAllLeaderboards(scene, board.panel, client);
    }
    if (!client.IsAuthenticated()) board.note.text = Translate("services_signedout");

    // The selection leaves the menu below, so nothing there reacts while the screen shows. It
    // rests on the backdrop rather than on the close button, which lights up under the pointer;
    // "Fire" and Return press the close button all the same.
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(&board.blocker);
    closeButton_.Reset(&board.close);
    overlay_.Reset(&board.root);
    open_ = openNow = true;
}

}  // namespace game
