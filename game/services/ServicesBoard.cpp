#include "game/services/ServicesBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Text.h"
#include "game/uikit/PhonePlace.h"
#include "game/uikit/UiKit.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 kBadgeSize{840, 280};
/// The badge's oval, where the title goes.
constexpr Vector2 kTitleBox{420, 100};
constexpr Vector2 kCloseSize{320, 84};
constexpr float kCloseY = -ServicesBoard::kPanelSize.y / 2 + 62;
constexpr Vector2 kPhonePanelSize{2300, ServicesBoard::kPanelSize.y};
constexpr Vector2 kPhoneCloseSize{280, 84};
constexpr Vector2 kPhoneClosePos{kPhonePanelSize.x / 2 - 30 - kPhoneCloseSize.x / 2, kCloseY};
constexpr engine::Color kFaint{0.45f, 0.36f, 0.26f, 1};

}  // namespace

Vector2 ServicesBoard::CardPos(int column, int row) {
    const float x = column < 0 ? 0 : (column == 0 ? -kColumnX : kColumnX);
    return {x, kContentTop - kCardSize.y / 2 - static_cast<float>(row) * kRowPitch};
}

ServicesBoard ServicesBoard::Build(engine::Scene& scene, int sortingOrder) {
    GameObject& root = AddCanvas(scene, "ServicesOverlay", sortingOrder);

    // Around the panel the dimmed screen closes the overlay when clicked, and keeps every
    // click away from the scene below.
    GameObject& blocker = UiFill(scene, "Blocker", root);
    blocker.AddComponent<engine::Image>().color = {0.05f, 0.08f, 0.12f, 0.7f};
    blocker.AddComponent<engine::Button>().navigation.mode = engine::Navigation::Mode::None;

    // Beside the backdrop, not on it: a click on the panel must not bubble up to the backdrop.
    GameObject& panel = UiElement(scene, "Panel", root, {kPanelPos, kPanelSize});
    AddImage(panel, "art/ui/panel", false, Hits::Block);

    GameObject& badge = UiElement(scene, "Badge", panel, {{0, kPanelSize.y / 2}, kBadgeSize});
    AddImage(badge, "art/ui/title_badge", true, Hits::PassThrough);
    engine::Text& title = AddLabel(scene, "Title", badge, {{0, 6}, kTitleBox}, {.size = 46, .bold = true});

    CaptionedButton close = AddButton(scene, "CloseButton", panel, {{0, kCloseY}, kCloseSize}, {290, 70}, 38);
    close.button.navigation.mode = engine::Navigation::Mode::None;
    // On a phone the close button, grown to a thumb's height, has no room under the cards: the
    // panel widens and the button stands in its lower right corner, beside them.
    PhonePlace::AddTo(panel, {kPanelPos, kPhonePanelSize});
    PhonePlace::AddTo(close.button.gameObject(), {kPhoneClosePos, kPhoneCloseSize});
    PhonePlace::AddTo(close.caption.gameObject(), {{0, 4}, kPhoneCloseSize - Vector2{30, 20}});

    // Bottom left, between the panel's rim and the close button, clear of the content above.
    engine::Text& note = AddLabel(scene, "SignedOut", panel, {{-540, kCloseY}, {440, 50}},
                                  {.size = 30, .color = kFaint, .alignment = engine::TextAnchor::MiddleLeft});
    return {root, blocker, panel, title, close.button, note};
}

}  // namespace game
