#include "game/bonus/BonusScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusGame.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

// The panel art is cream with dark brown outlines; text on it uses the same brown.
constexpr Color kInk{0.23f, 0.14f, 0.07f, 1};
constexpr Color kRedInk{0.71f, 0.27f, 0.16f, 1};
constexpr Color kGold{1.0f, 0.85f, 0.3f, 1};

GameObject& Element(Scene& s, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size) {
    GameObject& o = s.CreateObject(name, &parent.transform());
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

engine::Image& Picture(GameObject& o, const std::string& sprite) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = engine::SpriteLibrary::Load(sprite);
    image.preserveAspect = true;
    return image;
}

struct TextStyle {
    int size = 40;
    Color color = kInk;
    bool bold = false;
    bool outline = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

engine::Text& Label(Scene& s, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size,
                    TextStyle style) {
    auto& text = Element(s, name, parent, pos, size).AddComponent<engine::Text>();
    text.fontSize = style.size;
    text.color = style.color;
    text.bold = style.bold;
    text.outline = style.outline;
    text.shadow = style.outline;
    text.alignment = style.alignment;
    return text;
}

struct MadeButton {
    engine::Button* button;
    engine::Text* caption;
};

MadeButton MakeButton(Scene& s, const std::string& name, GameObject& parent, Vector2 pos) {
    GameObject& o = Element(s, name, parent, pos, {400, 94});
    Picture(o, "art/ui/button");
    auto& button = o.AddComponent<engine::Button>();
    button.spriteState.highlightedSprite = engine::SpriteLibrary::Load("art/ui/button_highlight");
    button.spriteState.pressedSprite = engine::SpriteLibrary::Load("art/ui/button_pressed");
    engine::Text& caption =
        Label(s, "Text", o, {0, 4}, {370, 80}, {.size = 40, .color = Color::white(), .bold = true, .outline = true});
    return {&button, &caption};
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
    GameObject& box = Element(s, name, parent, pos, {960, 660});
    Picture(box, "art/ui/panel").preserveAspect = false;
    GameObject& badge = Element(s, "Badge", box, {0, 330}, {1050, 350});
    Picture(badge, "art/ui/title_badge");
    // Sized for the longest title among the languages on one line inside the badge's oval.
    titleLabel = &Label(s, "Title", badge, {0, 6}, {600, 130}, {.size = 46, .bold = true});
    return box;
}

GameObject& Canvas(Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    return canvas;
}

void StartPanel(Scene& s, GameObject& canvas, BonusGame& c) {
    // Right of centre, so the chicken waiting on the left stays in view.
    GameObject& panel = Element(s, "StartPanel", canvas, {260, -40}, {960, 660});
    engine::Text* title = nullptr;
    GameObject& box = Board(s, "Box", panel, {0, 0}, title);
    c.titleText = title;
    c.startPanelText = &Label(s, "StartText1", box, {0, 150}, {860, 100}, {.size = 72, .color = kRedInk, .bold = true});
    c.startPanelText2 = &Label(s, "StartText2", box, {0, 50}, {880, 110}, {.size = 36});
    Picture(Element(s, "BestStar", box, {-60, -80}, {90, 90}), "art/ui/star");
    c.highScoreText = &Label(s, "HighScoreText", box, {150, -80}, {300, 100},
                             {.size = 72, .bold = true, .alignment = TextAnchor::MiddleLeft});
    MadeButton back = MakeButton(s, "BackButton", box, {-225, -230});
    MadeButton start = MakeButton(s, "StartButton", box, {225, -230});
    LinkPair(*back.button, *start.button);
    back.button->onClick.AddListener([&c] { c.BackPressed(); });
    start.button->onClick.AddListener([&c] { c.BeginGame(); });
    c.buttonBackText = back.caption;
    c.buttonStartText = start.caption;
    c.actionButton = start.button;
    c.startPanel = &panel;
}

void ScorePanel(Scene& s, GameObject& canvas, BonusGame& c) {
    GameObject& panel = s.CreateObject("ScorePanel", &canvas.transform());
    panel.AddComponent<engine::RectTransform>().Stretch();
    engine::Text& score = Label(s, "ScoreText", panel, {0, -120}, {600, 180},
                                {.size = 140, .color = Color::white(), .bold = true, .outline = true});
    auto& rt = *score.gameObject().GetComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
    c.scoreText = &score;
    c.scorePanel = &panel;
    panel.SetActive(false);
}

void ResultRows(Scene& s, GameObject& box, BonusGame& c) {
    c.gameOverMessageText = &Label(s, "GameOverMessageText", box, {0, 160}, {860, 90},
                                   {.size = 60, .color = kRedInk, .bold = true});
    c.gameOverScoreCaption = &Label(s, "ScoreCaption", box, {-230, 45}, {420, 100},
                                    {.size = 52, .alignment = TextAnchor::MiddleRight});
    c.gameOverScoreText = &Label(s, "ScoreValue", box, {170, 45}, {300, 100},
                                 {.size = 80, .bold = true, .alignment = TextAnchor::MiddleLeft});
    Picture(Element(s, "BestStar", box, {-60, -75}, {80, 80}), "art/ui/star");
    c.gameOverBestText = &Label(s, "BestValue", box, {170, -75}, {300, 100},
                                {.size = 64, .bold = true, .alignment = TextAnchor::MiddleLeft});
}

void GameOverPanel(Scene& s, GameObject& canvas, BonusGame& c) {
    GameObject& panel = s.CreateObject("GameOverPanel", &canvas.transform());
    panel.AddComponent<engine::RectTransform>().Stretch();
    // A dim veil over the stopped world puts the result in front.
    panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.35f};
    engine::Text* title = nullptr;
    GameObject& box = Board(s, "Box", panel, {0, -40}, title);
    c.gameOverText = title;
    ResultRows(s, box, c);
    GameObject& buttons = Element(s, "Buttons", box, {0, -230}, {900, 100});
    c.gameOverButtons = &buttons.AddComponent<engine::CanvasGroup>();
    MadeButton back = MakeButton(s, "BackButton", buttons, {-225, 0});
    MadeButton again = MakeButton(s, "TryAgainButton", buttons, {225, 0});
    LinkPair(*back.button, *again.button);
    back.button->onClick.AddListener([&c] { c.BackPressed(); });
    again.button->onClick.AddListener([&c] { c.TryAgainPressed(); });
    c.goButtonBackText = back.caption;
    c.goButtonTryAgainText = again.caption;
    c.goActionButton = again.button;
    c.gameOverPanel = &panel;
    panel.SetActive(false);
}

}  // namespace

void BuildBonusScreens(Scene& scene, BonusGame& controller) {
    GameObject& canvas = Canvas(scene);
    ScorePanel(scene, canvas, controller);
    StartPanel(scene, canvas, controller);
    GameOverPanel(scene, canvas, controller);
    auto& events = scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    if (controller.actionButton) events.firstSelectedGameObject = &controller.actionButton->gameObject();
}

}  // namespace game
