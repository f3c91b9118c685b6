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
#include "game/ui/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kRedInk{0.71f, 0.27f, 0.16f, 1};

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
    AddImage(badge, "art/ui/title_badge");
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
    AddImage(UiElement(s, "BestStar", box, {{-60, -80}, {90, 90}}), "art/ui/star");
    c.highScoreText = &AddLabel(s, "HighScoreText", box, {{150, -80}, {300, 100}},
                                {.size = 72, .bold = true, .alignment = TextAnchor::MiddleLeft});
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
    c.scoreText = &AddLabel(
        s, "ScoreText", panel, {{0, -120}, {600, 180}, AnchorAt(0.5f, 1.0f)},
        {.size = 140, .color = Color::white(), .bold = true, .outline = true, .shadow = true});
    c.scorePanel = &panel;
    panel.SetActive(false);
}

void ResultRows(Scene& s, GameObject& box, BonusGame& c) {
    c.gameOverMessageText = &AddLabel(s, "GameOverMessageText", box, {{0, 160}, {860, 90}},
                                      {.size = 60, .color = kRedInk, .bold = true});
    c.gameOverScoreCaption = &AddLabel(s, "ScoreCaption", box, {{-230, 45}, {420, 100}},
                                       {.size = 52, .alignment = TextAnchor::MiddleRight});
    c.gameOverScoreText = &AddLabel(s, "ScoreValue", box, {{170, 45}, {300, 100}},
                                    {.size = 80, .bold = true, .alignment = TextAnchor::MiddleLeft});
    AddImage(UiElement(s, "BestStar", box, {{-60, -75}, {80, 80}}), "art/ui/star");
    c.gameOverBestText = &AddLabel(s, "BestValue", box, {{170, -75}, {300, 100}},
                                   {.size = 64, .bold = true, .alignment = TextAnchor::MiddleLeft});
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

}  // namespace

void BuildBonusScreens(Scene& scene, BonusGame& controller) {
    GameObject& canvas = AddCanvas(scene, "Canvas");
    ScorePanel(scene, canvas, controller);
    StartPanel(scene, canvas, controller);
    GameOverPanel(scene, canvas, controller);
    auto& events = scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    if (controller.actionButton) events.firstSelectedGameObject = &controller.actionButton->gameObject();
}

}  // namespace game
