#include "game/bonus/BonusScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusGame.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kRedInk{0.71f, 0.27f, 0.16f, 1};

constexpr Vector2 kPlateSize{440, 250};
/// How far either side of a panel's middle a caption ends and its number begins.
constexpr float kTableGap = 20;

/// A row's caption, ending just left of the panel's middle.
engine::Text& Caption(Scene& s, const std::string& name, GameObject& box, float y) {
    return AddLabel(s, name, box, {{-kTableGap - 200, y}, {400, 100}},
                    {.size = 52, .alignment = TextAnchor::MiddleRight});
}

/// A row's number, starting just right of the panel's middle.
engine::Text& Value(Scene& s, const std::string& name, GameObject& box, float y, int size) {
    return AddLabel(s, name, box, {{kTableGap + 160, y}, {320, 100}},
                    {.size = size, .bold = true, .alignment = TextAnchor::MiddleLeft});
}

/// The shared orange button at the size every button of these panels has.
CaptionedButton PanelButton(Scene& s, const std::string& name, GameObject& parent, Vector2 pos) {
    return AddButton(s, name, parent, {pos, {400, 94}}, {370, 80}, 40);
}

/// Left and right move between the two buttons of a panel, and nowhere else.
void LinkPair(engine::Button& left, engine::Button& right) {
    left.navigation.mode = engine::Navigation::Mode::Explicit;
    left.navigation.selectOnRight = &right;
    right.navigation.mode = engine::Navigation::Mode::Explicit;
    right.navigation.selectOnLeft = &left;
}

/// The panel box with the ribbon badge over its top edge carrying `titleLabel`.
GameObject& Board(Scene& s, const std::string& name, GameObject& parent, Vector2 pos, engine::Text*& titleLabel) {
    GameObject& box = UiElement(s, name, parent, {pos, {960, 660}});
    AddImage(box, "art/ui/panel", false);
    GameObject& badge = UiElement(s, "Badge", box, {{0, 330}, {1050, 350}});
    // The world waits behind the board (before the start, after the fall): the veil, the board
    // and its badge are drawn once.
    AddImage(badge, "art/ui/title_badge").staticLayer = true;
    // Sized for the longest title among the languages on one line inside the badge's oval.
    titleLabel = &AddLabel(s, "Title", badge, {{0, 6}, {600, 130}}, {.size = 46, .bold = true});
    return box;
}

void StartPanel(Scene& s, GameObject& canvas, BonusGame& c) {
    // Right of centre, so the chicken waiting on the left stays in view.
    GameObject& panel = UiElement(s, "StartPanel", canvas, {{260, -40}, {960, 660}});
    engine::Text* title = nullptr;
    GameObject& box = Board(s, "Box", panel, {0, 0}, title);
    c.titleText = title;
    c.startPanelText =
        &AddLabel(s, "StartText1", box, {{0, 150}, {860, 100}}, {.size = 72, .color = kRedInk, .bold = true});
    c.startPanelText2 = &AddLabel(s, "StartText2", box, {{0, 50}, {880, 110}}, {.size = 36});
    // "Best  12": the caption ends and the number begins either side of the panel's middle.
    c.bestCaptionText = &Caption(s, "BestCaption", box, -80);
    c.highScoreText = &Value(s, "HighScoreText", box, -80, 72);
    CaptionedButton back = PanelButton(s, "BackButton", box, {-225, -230});
    CaptionedButton start = PanelButton(s, "StartButton", box, {225, -230});
    LinkPair(back.button, start.button);
    back.button.onClick.AddListener([&c] { c.BackPressed(); });
    start.button.onClick.AddListener([&c] { c.BeginGame(); });
    c.buttonBackText = &back.caption;
    c.buttonStartText = &start.caption;
    c.actionButton = &start.button;
    c.startPanel = &panel;
}

void ScorePanel(Scene& s, GameObject& canvas, BonusGame& c) {
    GameObject& panel = UiFill(s, "ScorePanel", canvas);
    // The score sits on a dark glass plate in cream letters with a brown rim, so it reads as
    // well over a white cloud as over the blue sky.
    GameObject& plate = UiElement(s, "ScorePlate", panel, {{0, -140}, kPlateSize, AnchorAt(0.5f, 1.0f)});
    AddImage(plate, "art/bonus/score_plate", false, Hits::PassThrough);
    c.scoreText = &AddLabel(s, "ScoreText", plate, {{0, 22}, {400, 150}}, CreamTitle(120));
    c.hudBestText =
        &AddLabel(s, "HudBestText", plate, {{0, -72}, {400, 50}},
                  {.size = 34, .color = Palette::kCream, .bold = true, .outline = true, .effect = Palette::kRim});
    c.scorePanel = &panel;
    panel.SetActive(false);
}

void ResultRows(Scene& s, GameObject& box, BonusGame& c) {
    c.gameOverMessageText =
        &AddLabel(s, "GameOverMessageText", box, {{0, 160}, {860, 90}}, {.size = 60, .color = kRedInk, .bold = true});
    // A two-row table: the captions end and the numbers begin either side of the middle.
    c.gameOverScoreCaption = &Caption(s, "ScoreCaption", box, 45);
    c.gameOverScoreText = &Value(s, "ScoreValue", box, 45, 80);
    c.gameOverBestCaption = &Caption(s, "BestCaption", box, -75);
    c.gameOverBestText = &Value(s, "BestValue", box, -75, 64);
}

void GameOverPanel(Scene& s, GameObject& canvas, BonusGame& c) {
    GameObject& panel = UiFill(s, "GameOverPanel", canvas);
    // A dim veil over the stopped world puts the result in front.
    panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.35f};
    engine::Text* title = nullptr;
    GameObject& box = Board(s, "Box", panel, {0, -40}, title);
    c.gameOverText = title;
    ResultRows(s, box, c);
    GameObject& buttons = UiElement(s, "Buttons", box, {{0, -230}, {900, 100}});
    c.gameOverButtons = &buttons.AddComponent<engine::CanvasGroup>();
    CaptionedButton back = PanelButton(s, "BackButton", buttons, {-225, 0});
    CaptionedButton again = PanelButton(s, "TryAgainButton", buttons, {225, 0});
    LinkPair(back.button, again.button);
    back.button.onClick.AddListener([&c] { c.BackPressed(); });
    again.button.onClick.AddListener([&c] { c.TryAgainPressed(); });
    c.goButtonBackText = &back.caption;
    c.goButtonTryAgainText = &again.caption;
    c.goActionButton = &again.button;
    c.gameOverPanel = &panel;
    panel.SetActive(false);
}

/// Over the frozen flight: the title, and continue beside the way back to the menu.
void PausePanel(Scene& s, GameObject& canvas, BonusGame& c) {
    GameObject& panel = UiFill(s, "PausePanel", canvas);
    panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};
    // Below the score plate, which stays in view with the frozen score.
    GameObject& box = UiElement(s, "Box", panel, {{0, -110}, {960, 380}});
    AddImage(box, "art/ui/panel", false);
    GameObject& badge = UiElement(s, "Badge", box, {{0, 190}, {1050, 350}});
    AddImage(badge, "art/ui/title_badge");
    c.pauseTitleText = &AddLabel(s, "PauseTitle", badge, {{0, 6}, {600, 130}}, {.size = 56, .bold = true});
    CaptionedButton back = PanelButton(s, "PauseBackButton", box, {-225, -65});
    CaptionedButton cont = PanelButton(s, "ContinueButton", box, {225, -65});
    LinkPair(back.button, cont.button);
    back.button.onClick.AddListener([&c] { c.BackPressed(); });
    cont.button.onClick.AddListener([&c] { c.ResumeGame(); });
    c.pauseBackText = &back.caption;
    c.pauseContinueText = &cont.caption;
    c.pauseContinueButton = &cont.button;
    c.pausePanel = &panel;
    panel.SetActive(false);
}

}  // namespace

void BuildBonusScreens(Scene& scene, BonusGame& controller) {
    GameObject& canvas = AddCanvas(scene, "Canvas");
    ScorePanel(scene, canvas, controller);
    StartPanel(scene, canvas, controller);
    GameOverPanel(scene, canvas, controller);
    PausePanel(scene, canvas, controller);
    auto& events = scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    if (controller.actionButton) events.firstSelectedGameObject = &controller.actionButton->gameObject();
}

}  // namespace game
