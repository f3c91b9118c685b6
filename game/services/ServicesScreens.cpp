#include "game/services/ServicesScreens.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LaunchOptions.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/services/Achievement.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementGooglePlay.h"
#include "game/services/GPGSIds.h"
#include "game/ui/UiKit.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

bool openNow = false;

constexpr float kPanelWidth = 1300;
constexpr float kPanelHeight = 1000;
constexpr float kRowHeight = 50;
constexpr engine::Color kInk{0.25f, 0.16f, 0.08f, 1};
constexpr engine::Color kFaint{0.45f, 0.36f, 0.26f, 1};

std::string Tr(const std::string& key) {
    return GameManager::instance ? GameManager::instance->GetString(key) : std::string();
}

engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
                    int fontSize, engine::TextAnchor alignment, engine::Color color = kInk) {
    engine::Text& t =
        AddLabel(parent.scene(), name, parent, {pos, size}, {.size = fontSize, .color = color, .alignment = alignment});
    t.text = text;
    return t;
}

/// One row of the list: a name on the left, a value on the right. Row 0 is the top row.
void Row(GameObject& panel, int row, const std::string& name, const std::string& value, bool highlight) {
    const float y = kPanelHeight / 2 - 170 - static_cast<float>(row) * kRowHeight;
    const engine::Color color = highlight ? kInk : kFaint;
    Label(panel, fmt::format("Row{}Name", row), name, {-200, y}, {800, kRowHeight}, 32,
          engine::TextAnchor::MiddleLeft, color);
    Label(panel, fmt::format("Row{}Value", row), value, {400, y}, {360, kRowHeight}, 32,
          engine::TextAnchor::MiddleRight, color);
}

std::string LeaderboardName(int index) {
    if (index == 0) return Tr("main_bonus");
    GameManager* gm = GameManager::instance;
    if (!gm || index - 1 >= static_cast<int>(gm->levels.size())) return GPGSIds::leaderboards[index];
    return Tr("level_" + gm->levels[index - 1]->levelKey);
}

int LeaderboardIndex(const std::string& id) {
    for (std::size_t i = 0; i < GPGSIds::leaderboards.size(); ++i)
        if (id == GPGSIds::leaderboards[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool ServicesScreens::IsOpen() { return openNow; }

GameObject* ServicesScreens::overlay() const { return overlay_.get(); }

engine::GameServices* ServicesScreens::Client() const {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->achievementPlatform) return nullptr;
    return &gm->achievementPlatform->Client();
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
    const engine::Player* player = GameManager::instance->player;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Backspace) ||
        (player && player->GetButtonDown("Back")))
        Close();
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
    open_ = openNow = false;
    if (engine::GameServices* client = Client()) client->ClearRequest();
}

void ServicesScreens::Open(const engine::ScreenRequest& request) {
    engine::Scene& scene = engine::SceneManager::activeScene();
    GameObject& root = AddCanvas(scene, "ServicesOverlay", sortingOrder);

    // The whole screen is the close button, and it keeps clicks away from the scene below.
    GameObject& blocker = UiFill(scene, "Blocker", root);
    blocker.AddComponent<engine::Image>().color = {0.05f, 0.08f, 0.12f, 0.7f};
    blocker.AddComponent<engine::Button>().onClick.AddListener([this] { Close(); });

    GameObject& panel = UiElement(scene, "Panel", blocker, {{}, {kPanelWidth, kPanelHeight}});
    AddImage(panel, "art/ui/panel", false, Hits::PassThrough);

    engine::GameServices& client = *Client();
    if (request.screen == engine::ServicesScreen::Achievements)
        FillAchievements(panel, client);
    else if (request.screen == engine::ServicesScreen::Leaderboard && LeaderboardIndex(request.leaderboardId) >= 0)
        FillLeaderboard(panel, client, request.leaderboardId);
    else
        FillAllLeaderboards(panel, client);

    if (!client.IsAuthenticated())
        Label(panel, "SignedOut", Tr("services_signedout"), {0, -kPanelHeight / 2 + 120}, {1100, 50}, 30,
              engine::TextAnchor::MiddleCenter, kFaint);
    Label(panel, "Close", Tr("services_close"), {0, -kPanelHeight / 2 + 60}, {1100, 50}, 34,
          engine::TextAnchor::MiddleCenter);

    // "Fire" and Return on the scene below now reach the close button, not a menu entry.
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(&blocker);
    overlay_.Reset(&root);
    open_ = openNow = true;
}

void ServicesScreens::FillAchievements(GameObject& panel, engine::GameServices& client) {
    Label(panel, "Title", Tr("services_achievements"), {0, kPanelHeight / 2 - 90}, {1100, 80}, 56,
          engine::TextAnchor::MiddleCenter);
    const GameManager* gm = GameManager::instance;
    if (!gm->achievementsController) return;
    const auto reported = client.Achievements();
    int row = 0;
    for (const Achievement* a : gm->achievementsController->achievements) {
        if (!a) continue;
        double percent = 0;
        bool unlocked = false;
        for (const auto& s : reported)
            if (s.id == a->googlePlayId) {
                percent = s.percent;
                unlocked = s.unlocked;
            }
        const std::string value =
            unlocked ? Tr("services_unlocked") : fmt::format("{}%", static_cast<int>(percent));
        Row(panel, row++, Tr(a->nameKey.empty() ? a->googlePlayId : a->nameKey), value, unlocked);
    }
}

void ServicesScreens::FillAllLeaderboards(GameObject& panel, engine::GameServices& client) {
    Label(panel, "Title", Tr("services_leaderboards"), {0, kPanelHeight / 2 - 90}, {1100, 80}, 56,
          engine::TextAnchor::MiddleCenter);
    for (int i = 0; i < static_cast<int>(GPGSIds::leaderboards.size()); ++i) {
        const auto best = client.BestScore(GPGSIds::leaderboards[i]);
        Row(panel, i, LeaderboardName(i), best ? fmt::format("{}", *best) : Tr("services_none"), best.has_value());
    }
}

void ServicesScreens::FillLeaderboard(GameObject& panel, engine::GameServices& client, const std::string& id) {
    Label(panel, "Title", LeaderboardName(LeaderboardIndex(id)), {0, kPanelHeight / 2 - 90}, {1100, 80}, 56,
          engine::TextAnchor::MiddleCenter);
    const auto best = client.BestScore(id);
    Row(panel, 0, Tr("services_best"), best ? fmt::format("{}", *best) : Tr("services_none"), true);
    Row(panel, 2, Tr("services_history"), "", true);
    int row = 3;
    for (const auto& entry : client.History(id, 10)) {
        const std::string when = fmt::format("{:%Y-%m-%d %H:%M}", fmt::localtime(static_cast<std::time_t>(entry.time)));
        Row(panel, row++, when, fmt::format("{}", entry.score), false);
    }
}

}  // namespace game
