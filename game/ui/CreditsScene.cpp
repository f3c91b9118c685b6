#include "game/ui/CreditsScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerBuilder.h"
#include "game/ui/Credits.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kInk{0.23f, 0.14f, 0.07f, 1};
constexpr Color kGold{1.0f, 0.85f, 0.3f, 1};
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1};

GameObject& Element(Scene& s, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size) {
    GameObject& o = s.CreateObject(name, &parent.transform());
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

engine::Image& Picture(GameObject& o, const std::string& sprite, bool keepAspect = true) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = engine::SpriteLibrary::Load(sprite);
    image.preserveAspect = keepAspect;
    image.raycastTarget = false;
    return image;
}

engine::Text& Line(Scene& s, const std::string& name, GameObject& parent, float y, int size, Color colour,
                   bool bold) {
    auto& text = Element(s, name, parent, {0, y}, {1120, static_cast<float>(size) + 24}).AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = colour;
    text.bold = bold;
    text.shadow = true;
    return text;
}

GameObject& Canvas(Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    return canvas;
}

void Backdrop(Scene& s, GameObject& canvas) {
    GameObject& bg = s.CreateObject("Background", &canvas.transform());
    bg.AddComponent<engine::RectTransform>().Stretch();
    Picture(bg, "art/scenes/credits", false);
}

void Heading(Scene& s, GameObject& safe, Credits& c) {
    GameObject& badge = Element(s, "Badge", safe, {0, 418}, {780, 260});
    Picture(badge, "art/ui/title_badge");
    auto& title = Element(s, "TitleLabel", badge, {0, 4}, {460, 100}).AddComponent<engine::Text>();
    title.fontSize = 52;
    title.bold = true;
    title.color = kInk;
    c.titleLabel = &title;
}

void Lines(Scene& s, GameObject& safe, Credits& c) {
    // A dark board keeps the lines readable over the stars and the farm.
    GameObject& board = Element(s, "Board", safe, {0, -50}, {1240, 680});
    Picture(board, "art/ui/panel", false).color = {0.12f, 0.1f, 0.22f, 0.8f};
    c.devLabel = &Line(s, "DevLabel", board, 250, 54, kGold, true);
    c.devProDir = &Line(s, "DevProDir", board, 180, 38, kCream, false);
    c.devLeadPro = &Line(s, "DevLeadPro", board, 128, 38, kCream, false);
    c.pubLabel = &Line(s, "PubLabel", board, 40, 54, kGold, true);
    const char* names[] = {"PubMD", "PubSD", "PubOps", "PubLeadTester", "PubTester", "PubJnTesters"};
    engine::Ref<engine::Text>* fields[] = {&c.pubMD, &c.pubSD, &c.pubOps, &c.pubLeadTester, &c.pubTester,
                                           &c.pubJnTesters};
    for (int i = 0; i < 6; ++i) *fields[i] = &Line(s, names[i], board, -30 - 52.0f * i, 38, kCream, false);
}

void Foot(Scene& s, GameObject& safe, Credits& c) {
    GameObject& o = Element(s, "BackButton", safe, {-700, -470}, {360, 84});
    Picture(o, "art/ui/button").raycastTarget = true;
    auto& button = o.AddComponent<engine::Button>();
    button.spriteState.highlightedSprite = engine::SpriteLibrary::Load("art/ui/button_highlight");
    button.spriteState.pressedSprite = engine::SpriteLibrary::Load("art/ui/button_pressed");
    button.onClick.AddListener([&c] { c.BackToMenu(); });
    auto& caption = Element(s, "Text", o, {0, 4}, {330, 72}).AddComponent<engine::Text>();
    caption.fontSize = 38;
    caption.bold = true;
    caption.outline = caption.shadow = true;
    c.backLabel = &caption;
    c.hintLabel = &Line(s, "HintLabel", safe, -470, 34, kCream, false);
    c.hintLabel->alignment = TextAnchor::MiddleCenter;
}

}  // namespace

void BuildCreditsScene(Scene& scene) {
    AddGameManager(scene);
    GameObject& canvas = Canvas(scene);
    Backdrop(scene, canvas);
    GameObject& safe = scene.CreateObject("SafeArea", &canvas.transform());
    safe.AddComponent<engine::RectTransform>().Stretch();
    auto& c = scene.CreateObject("Credits").AddComponent<Credits>();
    c.safeArea = &safe;
    Heading(scene, safe, c);
    Lines(scene, safe, c);
    Foot(scene, safe, c);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void RegisterCreditsScene() { engine::SceneManager::Register("Credits", BuildCreditsScene); }

}  // namespace game
