#include "game/ui/CreditsScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/ui/Credits.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;

/// One centred line of the credits, its box just taller than its letters.
engine::Text& Line(Scene& s, const std::string& name, GameObject& parent, float y, int size, Color colour,
                   bool bold) {
    return AddLabel(s, name, parent, {{0, y}, {1120, static_cast<float>(size) + 24}},
                    {.size = size, .color = colour, .bold = bold, .shadow = true});
}

void Heading(Scene& s, GameObject& safe, Credits& c) {
    GameObject& badge = UiElement(s, "Badge", safe, {{0, 418}, {780, 260}});
    AddImage(badge, "art/ui/title_badge", true, Hits::PassThrough);
    c.titleLabel = &AddLabel(s, "TitleLabel", badge, {{0, 4}, {460, 100}}, {.size = 52, .bold = true});
}

void Lines(Scene& s, GameObject& safe, Credits& c) {
    // A dark board keeps the lines readable over the stars and the farm.
    GameObject& board = UiElement(s, "Board", safe, {{0, -50}, {1240, 680}});
    AddImage(board, "art/ui/panel", false, Hits::PassThrough).color = {0.12f, 0.1f, 0.22f, 0.8f};
    c.devLabel = &Line(s, "DevLabel", board, 250, 54, Palette::kGold, true);
    c.devProDir = &Line(s, "DevProDir", board, 180, 38, Palette::kPaleCream, false);
    c.devLeadPro = &Line(s, "DevLeadPro", board, 128, 38, Palette::kPaleCream, false);
    c.pubLabel = &Line(s, "PubLabel", board, 40, 54, Palette::kGold, true);
    const char* names[] = {"PubMD", "PubSD", "PubOps", "PubLeadTester", "PubTester", "PubJnTesters"};
    engine::Ref<engine::Text>* fields[] = {&c.pubMD, &c.pubSD, &c.pubOps, &c.pubLeadTester, &c.pubTester,
                                           &c.pubJnTesters};
    for (int i = 0; i < 6; ++i) *fields[i] = &Line(s, names[i], board, -30 - 52.0f * i, 38, Palette::kPaleCream, false);
}

void Foot(Scene& s, GameObject& safe, Credits& c) {
    CaptionedButton back = AddButton(s, "BackButton", safe, {{-700, -470}, {360, 84}}, {330, 72}, 38);
    back.button.onClick.AddListener([&c] { c.BackToMenu(); });
    c.backLabel = &back.caption;
    c.hintLabel = &Line(s, "HintLabel", safe, -470, 34, Palette::kPaleCream, false);
    c.hintLabel->alignment = TextAnchor::MiddleCenter;
}

}  // namespace

void BuildCreditsScene(Scene& scene) {
    AddGameManager(scene);
    GameObject& canvas = AddCanvas(scene, "Canvas");
    AddBackdrop(scene, canvas, "Background", "art/scenes/credits");
    GameObject& safe = UiFill(scene, "SafeArea", canvas);
    auto& c = scene.CreateObject("Credits").AddComponent<Credits>();
    c.safeArea = &safe;
    Heading(scene, safe, c);
    Lines(scene, safe, c);
    Foot(scene, safe, c);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void RegisterCreditsScene() { engine::SceneManager::Register("Credits", BuildCreditsScene); }

}  // namespace game
