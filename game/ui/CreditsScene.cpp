#include "game/ui/CreditsScene.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/EnemyKind.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/ui/Credits.h"
#include "game/ui/CreditsParade.h"
#include "game/uikit/ThumbSize.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;

/// Who walks in the parade, left to right.
constexpr EnemyKind kParadeKinds[] = {EnemyKind::Police, EnemyKind::Basic, EnemyKind::Ninja,
                                      EnemyKind::Robot,  EnemyKind::Basic, EnemyKind::Riot};
/// UI units per second: slow enough to watch, quick enough to see it is alive.
constexpr float kParadeSpeed = 90;
/// The walking line: the walkers' middles, this far above the bottom of the screen (UI units).
constexpr float kParadeLine = 72;
constexpr float kWalkerHeight = 105;

/// One centred line of the credits, its box just taller than its letters.
engine::Text& Line(Scene& s, const std::string& name, GameObject& parent, float y, int size, Color colour, bool bold) {
    return AddLabel(s, name, parent, {{0, y}, {1120, static_cast<float>(size) + 24}},
                    {.size = size, .color = colour, .bold = bold, .shadow = true});
}

/// The intro's chickens strolling along the bottom of the night farm, behind the board.
void Parade(Scene& s, GameObject& canvas) {
    GameObject& lane = UiFill(s, "Parade", canvas);
    auto& parade = lane.AddComponent<CreditsParade>();
    const auto kinds = EnemyKindConfig::LoadAllOrDie();
    for (EnemyKind kind : kParadeKinds) {
        const EnemyKindConfig& config = EnemyKindConfig::Find(kinds, kind);
        CreditsParade::Walker w;
        for (const std::string& art : config.WalkSprites()) w.frames.push_back(engine::SpriteLibrary::Load(art));
        if (w.frames.empty()) continue;
        w.frameRate = config.walkFrameRate;
        w.speed = kParadeSpeed;
        w.baseY = kParadeLine;
        const engine::Vector2 size =
            w.frames.front()->size * (kWalkerHeight / std::max(1.0f, w.frames.front()->size.y));
        GameObject& walker = UiElement(s, "Walker" + std::string(EnemyKindName(kind)), lane,
                                       {{0, kParadeLine}, size, AnchorAt(0.5f, 0)});
        w.image = &AddImage(walker, config.WalkSprites().front(), true, Hits::PassThrough);
        w.body = walker.GetComponent<engine::RectTransform>();
        parade.walkers.push_back(std::move(w));
    }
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
    c.devProDir = &Line(s, "DevProDir", board, 180, 36, Palette::kPaleCream, false);
    c.devLeadPro = &Line(s, "DevLeadPro", board, 130, 36, Palette::kPaleCream, false);
    c.pubLabel = &Line(s, "PubLabel", board, 40, 54, Palette::kGold, true);
    const char* names[] = {"PubMD", "PubSD", "PubOps", "PubLeadTester", "PubTester", "PubJnTesters"};
    engine::Ref<engine::Text>* fields[] = {&c.pubMD,         &c.pubSD,     &c.pubOps,
                                           &c.pubLeadTester, &c.pubTester, &c.pubJnTesters};
    for (int i = 0; i < 6; ++i)
        *fields[i] = &Line(s, names[i], board, -30 - 50.0f * static_cast<float>(i), 36, Palette::kPaleCream, false);
}

/// The back button and the hint flank the heading, leaving the bottom of the screen to the parade.
void Corners(Scene& s, GameObject& safe, Credits& c) {
    CaptionedButton back = AddButton(s, "BackButton", safe, {{230, -72}, {360, 84}, AnchorAt(0, 1)}, {330, 72}, 38);
    back.button.onClick.AddListener([&c] { c.BackToMenu(); });
    ThumbSize::AddTo(back.button.gameObject());
    c.backLabel = &back.caption;
    c.hintLabel =
        &AddLabel(s, "HintLabel", safe, {{-290, -72}, {500, 60}, AnchorAt(1, 1)},
                  {.size = 34, .color = Palette::kPaleCream, .shadow = true, .alignment = TextAnchor::MiddleRight});
}

}  // namespace

void BuildCreditsScene(Scene& scene) {
    AddGameManager(scene);
    GameObject& canvas = AddCanvas(scene, "Canvas");
    AddBackdrop(scene, canvas, "Background", "art/scenes/credits");
    Parade(scene, canvas);
    GameObject& safe = UiFill(scene, "SafeArea", canvas);
    auto& c = scene.CreateObject("Credits").AddComponent<Credits>();
    c.safeArea = &safe;
    Heading(scene, safe, c);
    Lines(scene, safe, c);
    Corners(scene, safe, c);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void RegisterCreditsScene() { engine::SceneManager::Register("Credits", BuildCreditsScene); }

}  // namespace game
