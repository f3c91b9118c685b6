#include "game/ui/CompletedSceneBuilder.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/Enemy.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/ui/CompletedScene.h"
#include "game/ui/CompletedSceneFireworks.h"
#include "game/uikit/ThumbSize.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;

// The camera shows 1920x1080 of the 1920x3240 sky picture at 100 pixels per world unit.
constexpr float kViewHalfHeight = 5.4f;
constexpr float kSkyHalfHeight = 16.2f;
constexpr float kSkyAspect = 1920.0f / 1080.0f;
constexpr Color kNight{0.02f, 0.04f, 0.14f, 1};

void Camera(Scene& s) {
    // The colour at the top of the sky picture.
    AddMainCamera(s, kNight).orthographicSize = kViewHalfHeight;
}

/// The sky picture at a height, widened to cover screens wider than the art.
GameObject& Sky(Scene& s, const std::string& name, float y, int order) {
    GameObject& o = s.CreateObject(name);
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
    const float cover = std::max(1.0f, aspect / kSkyAspect);
    o.transform().SetPosition({0, y, 0});
    o.transform().SetLocalScale({cover, 1, 1});
    AddSprite(o, "art/scenes/completed_sky", order);
    return o;
}

GameObject& Scenery(Scene& s) {
    // Behind the scenery, the top of the same sky stays put: when the sinking picture's top
    // passes the top of the view the two line up, and the night sky simply remains.
    Sky(s, "NightSky", kViewHalfHeight - kSkyHalfHeight, -20);
    GameObject& farm = Sky(s, "Background", kSkyHalfHeight - kViewHalfHeight, -10);
    auto& music = farm.AddComponent<engine::AudioSource>();
    music.clip = engine::Clips::Find("music_menu");
    music.loop = true;
    music.playOnAwake = true;
    return farm;
}

Enemy& Chicken(Scene& s) {
    const auto kinds = EnemyKindConfig::LoadAllOrDie();
    GameObject& o = CreateEnemyTemplate(s, EnemyKindConfig::Find(kinds, EnemyKind::Basic));
    o.name = "ChickenBasic";
    o.transform().SetPosition({-14, -4.1f, 0});
    o.transform().SetLocalScale({1.3f, 1.3f, 1});
    o.SetActive(true);
    Enemy& e = *o.GetComponent<Enemy>();
    e.gravity = 0;  // it runs along the sinking farm, not on the ground of a level
    e.speed = 0;
    return e;
}

CompletedSceneFireworks& Fireworks(Scene& s, const std::string& name, float minX, float maxX) {
    auto& f = s.CreateObject(name).AddComponent<CompletedSceneFireworks>();
    f.minX = minX;
    f.maxX = maxX;
    f.sparkSprite = engine::SpriteLibrary::Load("art/ui/star");
    return f;
}

/// Bold rimmed letters, readable over the fireworks and the night sky.
engine::Text& Label(Scene& s, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, int fontSize,
                    Color colour) {
    return AddLabel(s, name, parent, {pos, size},
                    {.size = fontSize, .color = colour, .bold = true, .outline = true, .shadow = true});
}

void Titles(Scene& s, GameObject& safe, CompletedScene& c) {
    GameObject& badge = UiElement(s, "TitleBg", safe, {{0, 250}, {1100, 367}});
    engine::Image& bg = AddImage(badge, "art/ui/title_badge", true, Hits::PassThrough);
    engine::Text& title = Label(s, "Title", badge, {0, 8}, {820, 150}, 96, Color::white());
    title.text = "COOP SHOT";  // the game's name reads the same in every language
    c.titleBg = &bg;
    c.title = &title;
    c.congratulations = &Label(s, "Congratulations", safe, {0, -10}, {1700, 120}, 84, Palette::kGold);
    c.congratulations2 = &Label(s, "Congratulations2", safe, {0, -110}, {1700, 80}, 50, Palette::kPaleCream);
}

void ContinueButton(Scene& s, GameObject& safe, CompletedScene& c) {
    CaptionedButton made = AddButton(s, "ContinueButton", safe, {{0, -300}, {440, 104}}, {400, 88}, 44);
    made.button.navigation.mode = engine::Navigation::Mode::None;
    made.button.onClick.AddListener([&c] { c.BackToSceneSelect(); });
    ThumbSize::AddTo(made.button.gameObject());
    c.continueButton = &made.button;
    c.continueText = &made.caption;
}

}  // namespace

void BuildCompletedScene(Scene& scene) {
    AddGameManager(scene);
    Camera(scene);
    GameObject& farm = Scenery(scene);
    Enemy& chicken = Chicken(scene);
    GameObject& o = scene.CreateObject("CompletedScene");
    auto& celebration = o.AddComponent<engine::AudioSource>();
    celebration.clip = engine::Clips::Find("music_completed");
    celebration.loop = true;
    auto& c = o.AddComponent<CompletedScene>();
    c.background = &farm;
    c.chickenBasic = &chicken;
    c.audioFanfare = engine::Clips::Find("fanfare");
    c.rocket1 = &Fireworks(scene, "Rocket1", -8.5f, -1.5f);
    c.rocket2 = &Fireworks(scene, "Rocket2", 1.5f, 8.5f);

    GameObject& canvas = AddCanvas(scene, "Canvas");
    GameObject& safe = UiFill(scene, "SafeArea", canvas);
    c.safeArea = &safe;
    Titles(scene, safe, c);
    ContinueButton(scene, safe, c);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void RegisterCompletedScene() { engine::SceneManager::Register("CompletedScene", BuildCompletedScene); }

}  // namespace game
