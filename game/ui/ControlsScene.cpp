#include "game/ui/ControlsScene.h"

#include <string>

#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Controls.h"
#include "game/ui/SettingsPageFrame.h"
#include "game/uikit/KeyCapStrip.h"
#include "game/uikit/PhonePlace.h"
#include "game/uikit/ThumbSize.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

// Board layout (reference pixels, relative to the board's centre).
// The board reaches 40 lower than its contents, so its Restore and Back buttons sit inside it,
// clear of its frame, as on the settings board; its top stays under the title badge.
constexpr Vector2 kBoardSize{1660, 920};
constexpr float kBoardY = -70;
constexpr float kButtonInset = 100;
constexpr float kColumnX = 398;
constexpr Vector2 kRowSize{766, 66};
constexpr float kRow0 = 194, kRowStep = 70;
/// Places per page: ten controls, six on the left and the four directions on the right; up to
/// three fixed rows follow the directions.
constexpr int kRowPlaces = 10;
constexpr int kLeftRows = 6;
constexpr int kFixedRows = 3;
constexpr float kCapHeight = 52;

/// Where row `i` of a page sits: six on the left, the four directions on the right.
Vector2 RowPos(int i) {
    const bool left = i < kLeftRows;
    const int r = left ? i : i - kLeftRows;
    return {left ? -kColumnX : kColumnX, kRow0 - kRowStep * static_cast<float>(r)};
}

// On a phone the rows grow to a thumb's height and the board fills the window: the title, the
// tabs and the Restore and Back buttons stand in a strip down its left side, the two columns of
// rows to their right, and the fixed rows and the status line under the directions.
constexpr Vector2 kPhoneBoardSize{2200, 1040};
constexpr float kPhoneStripX = -735;
constexpr float kPhoneBadgeScale = 0.6f;
constexpr float kPhoneColumnX[] = {-78, 656};
/// The rows are drawn a little smaller than on the desktop board, so that two columns of them
/// stand beside the strip; their press area still grows to a thumb's height.
constexpr float kPhoneRowScale = 0.88f;
constexpr float kPhoneColumnWidth = kRowSize.x * kPhoneRowScale;
constexpr Vector2 kPhoneRowSize{kRowSize.x, 150};
constexpr float kPhoneRow0 = 400, kPhoneRowStep = 150;
constexpr float kPhoneFixedRow0 = -175, kPhoneFixedRowStep = 80;

/// Where row `i` of a page sits on a phone; the fixed rows follow the directions more closely.
Vector2 PhoneRowPos(int i) {
    if (i >= kRowPlaces)
        return {kPhoneColumnX[1], kPhoneFixedRow0 - kPhoneFixedRowStep * static_cast<float>(i - kRowPlaces)};
    const bool left = i < kLeftRows;
    const int r = left ? i : i - kLeftRows;
    return {kPhoneColumnX[left ? 0 : 1], kPhoneRow0 - kPhoneRowStep * static_cast<float>(r)};
}

// The left edge sits 24 inside the row: -383 + 24 + 150 is the middle of a label 300 wide. That
// width is a starting value, which Controls replaces once it knows how much room the caps take.
engine::Text& Caption(Scene& s, const std::string& name, GameObject& row, float y, float height, int size, bool bold) {
    return AddLabel(s, name, row, {{-kRowSize.x / 2 + 24 + 150, y}, {300, height}},
                    {.size = size, .bold = bold, .alignment = TextAnchor::MiddleLeft});
}

engine::Button& RowButton(Scene& s, Controls& c, GameObject& board, int i) {
    GameObject& row = UiElement(s, "ControlRow" + std::to_string(i), board, {RowPos(i), kRowSize});
    engine::Image& face = AddImage(row, "art/ui/services_card_dim", false);
    auto& button = row.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    button.spriteState.highlightedSprite = engine::SpriteLibrary::Load("art/ui/services_card");
    button.spriteState.selectedSprite = engine::SpriteLibrary::Load("art/ui/services_card");
    button.spriteState.pressedSprite = engine::SpriteLibrary::Load("art/ui/services_card");
    button.navigation.mode = engine::Navigation::Mode::Explicit;
    button.onClick.AddListener([&c, i] { c.RowClicked(i); });
    PhonePlace::AddTo(row, {PhoneRowPos(i), kPhoneRowSize, kPhoneRowScale});
    ThumbSize::AddTo(row);
    Controls::RowView view;
    view.button = &button;
    view.caption = &Caption(s, "Caption", row, 10, 42, 32, true);
    view.hint = &Caption(s, "Hint", row, -18, 28, 21, false);
    view.caps = &AddKeyCapStrip(s, row, "Keys", {kRowSize.x / 2 - 24 - 220, 0}, {440, kCapHeight}, 4, 22, true);
    c.rows.push_back(view);
    return button;
}

void FixedRow(Scene& s, Controls& c, GameObject& board, int i) {
    const Vector2 pos = RowPos(kRowPlaces + i);
    GameObject& row = UiElement(s, "FixedRow" + std::to_string(i), board, {pos, kRowSize});
    PhonePlace::AddTo(row, {PhoneRowPos(kRowPlaces + i), kRowSize, kPhoneRowScale});
    Controls::FixedView view;
    view.caption = &Caption(s, "Caption", row, 10, 42, 30, true);
    view.hint = &Caption(s, "Hint", row, -18, 28, 21, false);
    view.caps = &AddKeyCapStrip(s, row, "Keys", {kRowSize.x / 2 - 24 - 220, 0}, {440, kCapHeight}, 3, 22, true);
    c.fixedRows.push_back(view);
}

/// A button on the board; on a phone it stands in the left strip at height `phoneY`.
CaptionedButton BoardButton(Scene& s, GameObject& board, const std::string& name, Vector2 pos, float width,
                            float phoneY) {
    CaptionedButton b = AddButton(s, name, board, {pos, {width, 94}}, {width - 40, 80}, 36);
    b.button.navigation.mode = engine::Navigation::Mode::Explicit;
    PhonePlace::AddTo(b.button.gameObject(), {{kPhoneStripX, phoneY}, {520, 94}});
    return b;
}

// Sets all four neighbours at once; a null pointer means there is none on that side.
void Link(engine::Button& from, engine::Button* up, engine::Button* down, engine::Button* left, engine::Button* right) {
    from.navigation.selectOnUp = up;
    from.navigation.selectOnDown = down;
    from.navigation.selectOnLeft = left;
    from.navigation.selectOnRight = right;
}

// Up and down within a column, left and right across; the tabs above, the buttons below.
void Navigation(Controls& c, std::vector<engine::Button*>& rows) {
    engine::Button& kb = *c.keyboardTab;
    engine::Button& pad = *c.gamepadTab;
    engine::Button& restore = *c.restoreButton;
    engine::Button& back = *c.backButton;
    Link(kb, nullptr, rows[0], nullptr, &pad);
    Link(pad, nullptr, rows[kLeftRows], &kb, nullptr);
    for (int i = 0; i < kRowPlaces; ++i) {
        const bool left = i < kLeftRows;
        engine::Button* up = left ? (i == 0 ? &kb : rows[static_cast<std::size_t>(i - 1)])
                                  : (i == kLeftRows ? &pad : rows[static_cast<std::size_t>(i - 1)]);
        engine::Button* down = left ? (i == kLeftRows - 1 ? &restore : rows[static_cast<std::size_t>(i + 1)])
                                    : (i == kRowPlaces - 1 ? &back : rows[static_cast<std::size_t>(i + 1)]);
        engine::Button* across = left ? rows[static_cast<std::size_t>(std::min(i + kLeftRows, kRowPlaces - 1))]
                                      : rows[static_cast<std::size_t>(i - kLeftRows)];
        Link(*rows[static_cast<std::size_t>(i)], up, down, left ? nullptr : across, left ? across : nullptr);
    }
    Link(restore, rows[kLeftRows - 1], nullptr, nullptr, &back);
    Link(back, rows[kRowPlaces - 1], nullptr, &restore, nullptr);
}

Controls& Controller(Scene& s) {
    auto& c = AddSettingsPageObject(s, "Controls").AddComponent<Controls>();
    c.refusedClip = engine::Clips::Find("empty_click");
    c.boundClip = engine::Clips::Find("menu_confirm");
    return c;
}

}  // namespace

void BuildControlsScene(Scene& scene) {
    Controls& c = Controller(scene);
    const SettingsPageFrame frame = AddSettingsPageFrame(scene, {.centre = {0, kBoardY}, .size = kBoardSize});
    c.safeArea = &frame.safeArea;
    c.titleLabel = &frame.title;
    GameObject& board = frame.board;
    PhonePlace::AddTo(board, {{0, 0}, kPhoneBoardSize});
    PhonePlace::AddTo(frame.title.transform().parent()->gameObject(),
                      {{kPhoneStripX, 400}, {960, 320}, kPhoneBadgeScale});

    // The two pages' tabs, under the title.
    CaptionedButton kb = BoardButton(scene, board, "KeyboardTab", {-300, 278}, 520, 200);
    CaptionedButton pad = BoardButton(scene, board, "GamepadTab", {300, 278}, 520, 40);
    kb.button.onClick.AddListener([&c] {
        if (c.capturing()) return c.RowClicked(-1);
        c.ShowPage(ControlDevice::Keyboard);
    });
    pad.button.onClick.AddListener([&c] {
        if (c.capturing()) return c.RowClicked(-1);
        c.ShowPage(ControlDevice::Gamepad);
    });
    c.keyboardTab = &kb.button;
    c.gamepadTab = &pad.button;
    c.keyboardTabLabel = &kb.caption;
    c.gamepadTabLabel = &pad.caption;
    c.keyboardTabFace = kb.button.gameObject().GetComponent<engine::Image>();
    c.gamepadTabFace = pad.button.gameObject().GetComponent<engine::Image>();

    std::vector<engine::Button*> rows;
    for (int i = 0; i < kRowPlaces; ++i) rows.push_back(&RowButton(scene, c, board, i));
    for (int i = 0; i < kFixedRows; ++i) FixedRow(scene, c, board, i);

    c.statusLabel = &AddLabel(scene, "StatusLabel", board, {{0, -285}, {1560, 44}}, {.size = 30, .bold = true});
    c.fixedLegendLabel = &AddLabel(scene, "FixedLegend", board, {{-kColumnX, kRow0 - kRowStep * kLeftRows}, {740, 60}},
                                   {.size = 24, .alignment = TextAnchor::MiddleCenter});
    PhonePlace::AddTo(c.statusLabel->gameObject(), {{kPhoneColumnX[1], -435}, {kPhoneColumnWidth, 90}});
    PhonePlace::AddTo(c.fixedLegendLabel->gameObject(), {{kPhoneColumnX[0], -455}, {kPhoneColumnWidth, 44}});

    // Along the board's lower edge, as on the settings board.
    CaptionedButton restore =
        BoardButton(scene, board, "RestoreButton", {-300, -kBoardSize.y / 2 + kButtonInset}, 520, -200);
    restore.button.onClick.AddListener([&c] {
        if (c.capturing()) return c.RowClicked(-1);
        c.RestoreDefaults();
    });
    CaptionedButton back = BoardButton(scene, board, "BackButton", {300, -kBoardSize.y / 2 + kButtonInset}, 400, -360);
    back.button.onClick.AddListener([&c] {
        if (c.capturing()) return c.RowClicked(-1);
        c.BackToSettings();
    });
    c.restoreButton = &restore.button;
    c.backButton = &back.button;
    c.restoreLabel = &restore.caption;
    c.backLabel = &back.caption;
    Navigation(c, rows);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void RegisterControlsScene() { engine::SceneManager::Register("Controls", BuildControlsScene); }

}  // namespace game
