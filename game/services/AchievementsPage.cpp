#include "game/services/AchievementsPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Achievement.h"
#include "game/services/AchievementTexts.h"
#include "game/services/ServicesBoard.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kDoneInk = Palette::kInk;
constexpr Color kLockedInk{0.42f, 0.36f, 0.29f, 1};
constexpr Color kBarFill{1.0f, 0.72f, 0.12f, 1};
// Card layout, from the card's middle: the icon, then name over description, then the count.
constexpr float kIconX = -350;
constexpr Vector2 kIconSize{60, 64};
constexpr float kTextX = -35;  // a 540-wide column from -305, clear of the icon
constexpr float kTextWidth = 540;
constexpr float kCountX = 310;
constexpr Vector2 kBarSize{130, 18};

void Count(engine::Scene& s, GameObject& card, const Achievement& a) {
    if (a.achieved) {
        AddImage(UiElement(s, "Check", card, {{kCountX, 0}, {52, 52}}), "art/ui/check_badge", true, Hits::PassThrough);
        return;
    }
    if (!AchievementTexts::Counts(a)) return;
    AddLabel(s, "Progress", card, {{kCountX, 14}, {140, 30}}, {.size = 22, .color = kDoneInk, .bold = true}).text =
        AchievementTexts::Progress(a);
    GameObject& bar = UiElement(s, "Bar", card, {{kCountX, -16}, kBarSize});
    AddImage(bar, "art/ui/services_bar", false, Hits::PassThrough);
    // The fill grows from the bar's left end, inside its rim.
    const float inner = kBarSize.x - 8;
    const float width = inner * AchievementTexts::Fraction(a);
    GameObject& fill = UiElement(s, "Fill", bar, {{4 + width / 2, 0}, {width, kBarSize.y - 8}, AnchorAt(0, 0.5f)});
    auto& image = fill.AddComponent<engine::Image>();
    image.color = kBarFill;
    image.raycastTarget = false;
}

void Card(engine::Scene& s, GameObject& panel, int index, const Achievement& a) {
    const int column = index / ServicesBoard::kRowsPerColumn;
    const int row = index % ServicesBoard::kRowsPerColumn;
    GameObject& card = UiElement(s, "Card" + std::to_string(index), panel,
                                 {ServicesBoard::CardPos(column, row), ServicesBoard::kCardSize});
    // Earned cards glow gold with a trophy; the rest stay grey behind a padlock.
    AddImage(card, a.achieved ? "art/ui/services_card" : "art/ui/services_card_dim", false, Hits::PassThrough);
    AddImage(UiElement(s, "Icon", card, {{kIconX, 0}, kIconSize}),
             a.achieved ? "art/ui/icon_achievements" : "art/ui/lock", true, Hits::PassThrough);
    const Color ink = a.achieved ? kDoneInk : kLockedInk;
    AddLabel(s, "Name", card, {{kTextX, 16}, {kTextWidth, 36}},
             {.size = 27, .color = ink, .bold = true, .alignment = TextAnchor::MiddleLeft})
        .text = AchievementTexts::Name(a);
    AddLabel(s, "Description", card, {{kTextX, -18}, {kTextWidth, 30}},
             {.size = 20, .color = ink, .alignment = TextAnchor::MiddleLeft})
        .text = AchievementTexts::Description(a);
    Count(s, card, a);
}

}  // namespace

void BuildAchievementsPage(engine::Scene& scene, GameObject& panel, const std::vector<Achievement*>& records) {
    int index = 0;
    for (const Achievement* a : records) {
        if (!a) continue;
        // Two columns of eight hold the fifteen; a longer list would run off the panel.
        if (index >= 2 * ServicesBoard::kRowsPerColumn) break;
        Card(scene, panel, index++, *a);
    }
}

}  // namespace game
