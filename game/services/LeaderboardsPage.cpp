#include "game/services/LeaderboardsPage.h"

#include <ctime>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GPGSIds.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/i18n/Translate.h"
#include "game/services/ServicesBoard.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kInk = Palette::kInk;
constexpr Color kFaint{0.45f, 0.36f, 0.26f, 1};
/// Shown for a leaderboard without a score: the row says it at a glance in every language.
constexpr const char* kNoScore = "\u2013";
/// Below the heading, the best and the caption: the rest of one column.
constexpr int kHistoryRows = ServicesBoard::kRowsPerColumn - 3;
// Row layout, from the row's middle: the badge, the name, the score at the right end.
constexpr float kBadgeX = -350;
constexpr float kNameX = -65;  // 480 wide, from -305, clear of the badge
constexpr float kNameWidth = 480;
constexpr float kScoreX = 280;  // 200 wide, ending 20 inside the right end
constexpr float kScoreWidth = 200;

engine::Text& Label(engine::Scene& s, GameObject& parent, const std::string& name, const std::string& text, Vector2 pos,
                    Vector2 size, int fontSize, bool bold, TextAnchor alignment, Color color) {
    engine::Text& t = AddLabel(s, name, parent, {pos, size},
                               {.size = fontSize, .color = color, .bold = bold, .alignment = alignment});
    t.text = text;
    return t;
}

/// A card-shaped row: a caption on the left, a value at the right end. Rows with a value glow.
GameObject& Row(engine::Scene& s, GameObject& panel, const std::string& name, Vector2 pos, const std::string& caption,
                const std::string& value, bool lit) {
    GameObject& row = UiElement(s, name, panel, {pos, ServicesBoard::kCardSize});
    AddImage(row, lit ? "art/ui/services_card" : "art/ui/services_card_dim", false, Hits::PassThrough);
    const Color ink = lit ? kInk : kFaint;
    Label(s, row, "Name", caption, {kNameX, 0}, {kNameWidth, 60}, 30, false, TextAnchor::MiddleLeft, ink);
    Label(s, row, "Value", value, {kScoreX, 0}, {kScoreWidth, 60}, 32, true, TextAnchor::MiddleRight, ink);
    return row;
}

/// The bonus game's chicken, or the level's number on its rosette, at the row's left end.
void Badge(engine::Scene& s, GameObject& row, int index) {
    GameObject& badge = UiElement(s, "Badge", row, {{kBadgeX, 0}, {62, 62}});
    if (index == 0) {
        AddImage(badge, "art/bonus/chicken_flap1", true, Hits::PassThrough);
        return;
    }
    AddImage(badge, "art/ui/number_badge", true, Hits::PassThrough);
    Label(s, badge, "Number", std::to_string(index), {0, 0}, {40, 34}, 22, true, TextAnchor::MiddleCenter, kInk);
}

}  // namespace

std::string LeaderboardName(int index) {
    if (index == 0) return Translate("main_bonus");
    GameManager* gm = GameManager::instance;
    if (index < 0 || index >= static_cast<int>(GPGSIds::leaderboards.size())) return {};
    if (!gm || index - 1 >= static_cast<int>(gm->progress.levelCount())) return GPGSIds::leaderboards[index];
    return Translate("level_" + gm->progress.LevelAt(index - 1)->levelKey);
}

int LeaderboardIndex(const std::string& id) {
    for (std::size_t i = 0; i < GPGSIds::leaderboards.size(); ++i)
        if (id == GPGSIds::leaderboards[i]) return static_cast<int>(i);
    return -1;
}

void BuildAllLeaderboards(engine::Scene& scene, GameObject& panel, const engine::GameServices& client) {
    const int count = static_cast<int>(GPGSIds::leaderboards.size());
    for (int i = 0; i < count && i < 2 * ServicesBoard::kRowsPerColumn; ++i) {
        const auto best = client.BestScore(GPGSIds::leaderboards[i]);
        const Vector2 pos =
            ServicesBoard::CardPos(i / ServicesBoard::kRowsPerColumn, i % ServicesBoard::kRowsPerColumn);
        GameObject& row = Row(scene, panel, fmt::format("Row{}", i), pos, LeaderboardName(i),
                              best ? fmt::format("{}", *best) : std::string(kNoScore), best.has_value());
        Badge(scene, row, i);
    }
}

void BuildOneLeaderboard(engine::Scene& scene, GameObject& panel, const engine::GameServices& client,
                         const std::string& id) {
    // The leaderboard's name heads the column: level titles are too long for the badge.
    Label(scene, panel, "Heading", LeaderboardName(LeaderboardIndex(id)), ServicesBoard::CardPos(-1, 0),
          {ServicesBoard::kCardSize.x + 400, 70}, 44, true, TextAnchor::MiddleCenter, kInk);
    const auto best = client.BestScore(id);
    // Without a score the row says so across its width; the score's own box is too narrow for it.
    GameObject& top =
        Row(scene, panel, "Best", ServicesBoard::CardPos(-1, 1), Translate(best ? "services_best" : "services_none"),
            best ? fmt::format("{}", *best) : "", best.has_value());
    Badge(scene, top, LeaderboardIndex(id));
    Label(scene, panel, "History", Translate("services_history"), ServicesBoard::CardPos(-1, 2),
          {ServicesBoard::kCardSize.x, 50}, 30, true, TextAnchor::MiddleCenter, kInk);
    int row = 0;
    for (const auto& entry : client.History(id, kHistoryRows)) {
        const std::string when = fmt::format("{:%Y-%m-%d %H:%M}", fmt::localtime(static_cast<std::time_t>(entry.time)));
        Row(scene, panel, fmt::format("Row{}", row), ServicesBoard::CardPos(-1, 3 + row), when,
            fmt::format("{}", entry.score), false);
        ++row;
    }
}

}  // namespace game
