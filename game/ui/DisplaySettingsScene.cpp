/*
 * Builds the display and access page and registers it under its scene name. The controller object
 * is created first, because the helpers both fill its references and hand its address to the
 * elements they make. Each row's texts and arrows get a pointer component carrying the row number
 * and a step, while the back button calls the page directly. An event system is added last.
 */
#include "game/ui/DisplaySettingsScene.h"

#include <string>

#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/DisplaySettingsPointer.h"
#include "game/ui/SettingsPageFrame.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

// Board layout (reference pixels, relative to the board's centre), as on the first page.
constexpr Vector2 kBoardSize{1240, 820};
// Captions are centred here, so at 470 wide they run from x = -560 to -90, inside the board's left
// edge at -620.
constexpr float kCaptionX = -325;
constexpr float kCaptionWidth = 470;
constexpr float kValueX = 160;
constexpr float kValueWidth = 330;
// The arrows' middles fall at 160 - 205 = -45 and 160 + 205 = 365. With half a value width of 165
// and half an arrow of 32, that leaves 8 pixels between the value's box and each arrow.
constexpr float kArrowGap = 205;  // from the value's middle to each arrow's
constexpr float kArrowSide = 64;
constexpr float kFirstRowY = 200;
// The five rows sit at y = 200, 95, -10, -115 and -220. A larger step would push the last one into
// the back button.
constexpr float kRowStep = 105;
/// The Back button sits inside the board, clear of its frame, as on the first page.
constexpr float kBackInset = 100;
/// The preview box, right of the crosshair rows.
constexpr Vector2 kPreviewAt{495, 25};
// Spans x = 410 to 580, just clear of the right arrow, which ends at 397.
constexpr float kPreviewBox = 170;

void Pointer(GameObject& o, DisplaySettings& page, int row, int step) {
    auto& p = o.AddComponent<DisplaySettingsPointer>();
    p.page = &page;
    p.row = row;
    p.step = step;
}

engine::Text& RowText(Scene& s, DisplaySettings& page, const std::string& name, GameObject& board, Vector2 pos,
                      float width, int fontSize, TextAnchor alignment, int row, int step) {
    engine::Text& t =
        AddLabel(s, name, board, {pos, {width, 80}}, {.size = fontSize, .bold = true, .alignment = alignment});
    // The text has to catch the pointer itself, or the component added next would get no events.
    t.raycastTarget = true;
    Pointer(t.gameObject(), page, row, step);
    return t;
}

engine::Image& Arrow(Scene& s, DisplaySettings& page, const std::string& name, GameObject& board, Vector2 pos,
                     const char* sprite, int row, int step) {
    GameObject& o = UiElement(s, name, board, {pos, {kArrowSide, kArrowSide}});
    engine::Image& image = AddImage(o, sprite);
    Pointer(o, page, row, step);
    return image;
}

void Rows(Scene& s, GameObject& board, DisplaySettings& page) {
    // The order must match the row constants of DisplaySettings, since the index serves as both
    // name and row number.
    static constexpr const char* kNames[DisplaySettings::kRowCount] = {"FullScreen", "CrosshairColour", "CrosshairSize",
                                                                       "ReducedMotion", "Vibration"};
    for (int i = 0; i < DisplaySettings::kRowCount; ++i) {
        const std::string name = kNames[i];
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        DisplaySettings::Row& row = page.rows[static_cast<std::size_t>(i)];
        // Step 0 makes the caption highlight only; the value below passes 1, so it steps forwards
        // like the right arrow.
        row.caption =
            &RowText(s, page, name + "Label", board, {kCaptionX, y}, kCaptionWidth, 38, TextAnchor::MiddleLeft, i, 0);
        row.value =
            &RowText(s, page, name + "Value", board, {kValueX, y}, kValueWidth, 36, TextAnchor::MiddleCenter, i, 1);
        row.left = &Arrow(s, page, name + "Less", board, {kValueX - kArrowGap, y}, "art/ui/arrow_left", i, -1);
        row.right = &Arrow(s, page, name + "More", board, {kValueX + kArrowGap, y}, "art/ui/arrow_right", i, 1);
    }
}

void Preview(Scene& s, GameObject& board, DisplaySettings& page) {
    // A patch of sky, so the crosshair is seen against what it will be seen against in play.
    GameObject& box = UiElement(s, "CrosshairPreviewBox", board, {kPreviewAt, {kPreviewBox, kPreviewBox}});
    box.AddComponent<engine::Image>().color = {0.53f, 0.78f, 0.93f, 1};
    // The size here and the sprite below are starting values; the page's Refresh replaces both
    // from the stored options.
    GameObject& cross = UiElement(s, "CrosshairPreview", box, {{0, 0}, {80, 80}});
    page.crosshairPreview = &AddImage(cross, "art/items/crosshair", true, Hits::PassThrough);
}

void BackButton(Scene& s, GameObject& board, DisplaySettings& page) {
    // The middle lies at -410 + 100 = -310, so the 94-high button reaches up to -263, just under
    // the last row's text box, which ends at -260.
    CaptionedButton back =
        AddButton(s, "BackButton", board, {{0, -kBoardSize.y / 2 + kBackInset}, {400, 94}}, {370, 80}, 40);
    // ChangeHighlight decides when this button is selected, so the engine's own navigation is
    // switched off for it.
    back.button.navigation.mode = engine::Navigation::Mode::None;
    // Pressing Fire on the highlighted button also arrives here, through the Press call in
    // ReadAndProcessInput.
    back.button.onClick.AddListener([&page] { page.BackToSettings(); });
    page.backButton = &back.button;
    page.backButtonLabel = &back.caption;
}

}  // namespace

void BuildDisplaySettingsScene(Scene& scene) {
    // The helpers below keep references to this component, so it has to exist before them.
    auto& page = AddSettingsPageObject(scene, "DisplaySettings").AddComponent<DisplaySettings>();
    // A long title wraps onto a second line inside the badge's oval.
    const SettingsPageFrame frame =
        AddSettingsPageFrame(scene, {.size = kBoardSize, .titleWidth = 500, .titleSize = 44});
    page.safeArea = &frame.safeArea;
    page.titleLabel = &frame.title;
    GameObject& board = frame.board;
    Rows(scene, board, page);
    Preview(scene, board, page);
    BackButton(scene, board, page);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void RegisterDisplaySettingsScene() {
    engine::SceneManager::Register(kDisplaySettingsSceneName, BuildDisplaySettingsScene);
}

}  // namespace game
