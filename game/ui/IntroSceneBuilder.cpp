#include "game/ui/IntroSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Fadeable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/Enemy.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/ui/IntroScene.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// The camera shows the 1920x1080 panels at 100 pixels per world unit.
constexpr float kViewHalfHeight = 5.4f;
constexpr float kPanelAspect = 1920.0f / 1080.0f;
/// Past the screen's sides: a chicken that walks into one turns, and the intro stops it there.
constexpr float kEdgeX = 13.0f;
constexpr float kGroundY = -3.9f;
// With the step added the panels sort at -30, -29 and -28, so a later panel covers an earlier one
// wherever it is visible.
constexpr int kPanelOrder = -30;

/// Where the ten eggs splat, spread over the screen (world units).
constexpr Vector2 kSplatPlaces[] = {{-7.2f, 3.1f},  {-3.4f, 3.7f}, {0.9f, 2.9f},  {5.0f, 3.5f}, {7.9f, 1.7f},
                                    {-8.0f, -0.4f}, {-4.2f, 0.6f}, {0.3f, -0.9f}, {4.4f, 0.2f}, {7.6f, -2.3f}};

void Camera(Scene& s) { AddMainCamera(s, {0.08f, 0.09f, 0.2f, 1}).orthographicSize = kViewHalfHeight; }

/// World width of a panel's art at the camera's scale.
constexpr float kPanelWidth = 2 * kViewHalfHeight * kPanelAspect;

/// Keeps a side piece's alpha at its panel's, so the two fade as one picture.
class FadeWithPanel final : public engine::ComponentOf<FadeWithPanel> {
public:
    engine::Ref<GameObject> panel;
    void LateUpdate() override {
        auto* from = panel ? panel->GetComponent<engine::Fadeable>() : nullptr;
        auto* to = gameObject().GetComponent<engine::Fadeable>();
        if (from && to) to->SetAlpha(from->alpha());
    }
};

float ViewHalfWidth() {
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
    return kViewHalfHeight * aspect;
}

/// One cartoon panel, its whole height always in view (the ground and all that stands on it).
/// A screen wider than the art sees the panel's landscape (sky, hills, ground, without the
/// things on them) go on at either side, mirrored so it runs on without a seam.
GameObject& Panel(Scene& s, const std::string& name, const std::string& art, int step) {
    GameObject& o = s.CreateObject(name);
    AddSprite(o, art, kPanelOrder + step);
    const float uncovered = ViewHalfWidth() - kPanelWidth / 2;
    // One more piece each side than the screen needs now, for a window that grows.
    const int pieces = std::max(1, static_cast<int>(std::ceil(uncovered / kPanelWidth)) + 1);
    for (int side : {-1, 1})
        for (int k = 1; k <= pieces; ++k) {
            GameObject& piece =
                s.CreateObject(name + (side < 0 ? "Left" : "Right") + std::to_string(k), &o.transform());
            piece.transform().SetLocalPosition({static_cast<float>(side * k) * kPanelWidth, 0, 0});
            AddSprite(piece, art + "_sides", kPanelOrder + step).flipX = k % 2 == 1;
            piece.AddComponent<FadeWithPanel>().panel = &o;
        }
    return o;
}

void Edges(Scene& s) {
    // Past the sides of the screen, however wide it is.
    const float reach = std::max(kEdgeX, ViewHalfWidth() + 1.5f);
    for (float x : {-reach, reach}) {
        GameObject& edge = s.CreateObject(x < 0 ? "EdgeLeft" : "EdgeRight");
        edge.transform().SetPosition({x, 0, 0});
        auto& box = edge.AddComponent<engine::BoxCollider2D>();
        box.size = {0.5f, 30};
        box.isTrigger = true;
    }
}

Enemy& Actor(Scene& s, const std::vector<EnemyKindConfig>& kinds, EnemyKind kind, Vector3 at, float scale,
             bool facingLeft = false) {
    GameObject& o = CreateEnemyTemplate(s, EnemyKindConfig::Find(kinds, kind));
    o.name = std::string("Intro") + o.name;
    // Place, size and facing are set before the actor is switched on, so it is not active at the
    // template's own position. A negative x scale mirrors the picture: 1.3 facing left becomes
    // -1.3.
    o.transform().SetPosition(at);
    o.transform().SetLocalScale({facingLeft ? -scale : scale, scale, 1});
    o.SetActive(true);
    Enemy& e = *o.GetComponent<Enemy>();
    // These zeros are written after activation, so they replace whatever values the actor holds by
    // then.
    e.gravity = 0;  // nothing to stand on here: the actors keep their height
    e.speed = 0;    // the script sets each actor off
    return e;
}

GameObject& EggTemplate(Scene& s) {
    GameObject& egg = s.CreateTemplate("Egg");
    egg.transform().SetLocalScale({1.3f, 1.3f, 1});
    AddSprite(egg, "art/items/egg", kEggSortingOrder);
    auto& audio = egg.AddComponent<engine::AudioSource>();
    audio.clip = engine::Clips::Find("egg_splat");
    return egg;
}

void SplatPlaces(Scene& s, IntroScene& intro) {
    int i = 0;
    for (Vector2 p : kSplatPlaces) {
        // The counter rises before it is used, so names run from Splat1 to Splat10 in table order,
        // and `splats` keeps that order. Each place draws its picture by lot, so two places can
        // share one.
        GameObject& o = s.CreateObject(fmt::format("Splat{}", ++i));
        o.transform().SetPosition({p.x, p.y, 0});
        o.transform().SetLocalScale({0.65f, 0.65f, 1});
        AddSprite(o, fmt::format("art/items/splat{}", engine::Random::Range(1, 5)), kSplatSortingOrder);
        intro.splats.push_back(&o);
    }
}

engine::Text& Words(Scene& s, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, const char* text,
                    int fontSize, Color colour, bool outline) {
    engine::Text& t =
        AddLabel(s, name, parent, {pos, size},
                 {.size = fontSize, .color = colour, .bold = true, .outline = outline, .shadow = outline});
    t.text = text;  // the maker's and the game's names read the same in every language
    return t;
}

/// A picture that pointer hits pass through.
engine::Image& Picture(GameObject& o, const std::string& art) { return AddImage(o, art, true, Hits::PassThrough); }

void Logo(Scene& s, GameObject& canvas, IntroScene& intro) {
    GameObject& logo = UiElement(s, "StudioLogo", canvas, {{0, 90}, {1000, 260}});
    // One group on the root lets a single alpha fade both pictures and both labels together.
    logo.AddComponent<engine::CanvasGroup>();
    Picture(UiElement(s, "Egg", logo, {{-330, 0}, {150, 192}}), "art/items/egg");
    // Shares the egg's centre and is made after it, so it lies on top. It is 190 wide and ends at
    // x -235, just short of the words, which begin at -230.
    Picture(UiElement(s, "Sight", logo, {{-330, 0}, {190, 190}}), "art/items/crosshair");
    Words(s, "Name", logo, {90, 30}, {640, 110}, "COOP SHOT", 92, Palette::kPaleCream, true);
    Words(s, "Team", logo, {90, -60}, {640, 70}, "TEAM", 52, Palette::kPaleCream, true);
    intro.studioLogo = &logo;
}

void Title(Scene& s, GameObject& canvas, IntroScene& intro) {
    GameObject& title = UiElement(s, "TitleText", canvas, {{0, 130}, {1200, 400}});
    Picture(title, "art/ui/title_badge");
    Words(s, "Title", title, {0, 8}, {640, 160}, "COOP SHOT", 96, Palette::kInk, false);
    intro.titleText = &title;
}

}  // namespace

void BuildIntroScene(Scene& scene) {
    Camera(scene);
    GameObject& intro = scene.CreateObject("IntroScene");
    auto& c = intro.AddComponent<IntroScene>();
    // No reference is kept to this panel: it is the base the other two cover.
    Panel(scene, "NightPanel", "art/scenes/intro_1", 0);
    c.morningPanel = &Panel(scene, "MorningPanel", "art/scenes/intro_2", 1);
    c.marchPanel = &Panel(scene, "MarchPanel", "art/scenes/intro_3", 2);
    Edges(scene);

    const auto kinds = EnemyKindConfig::LoadAllOrDie();
    // Half of a 16:9 view is 9.6 units wide, so the starts at -11, -12 and 12 are off screen but
    // still between the edges at 13. The bunker chicken at 7.4 already stands within the view.
    c.chickenBasic = &Actor(scene, kinds, EnemyKind::Basic, {-11, kGroundY, 0}, 1.3f);
    c.chickenHelicopter = &Actor(scene, kinds, EnemyKind::Helicopter, {-12, 4.1f, 0}, 1.1f);
    c.chickenPolice = &Actor(scene, kinds, EnemyKind::Police, {12, kGroundY - 0.6f, 0}, 1.3f, true);
    c.chickenBunker = &Actor(scene, kinds, EnemyKind::Bunker, {7.4f, kGroundY - 0.5f, 0}, 1.1f);
    c.egg = &EggTemplate(scene);
    SplatPlaces(scene, c);

    GameObject& canvas = AddCanvas(scene, "Canvas");
    Logo(scene, canvas, c);
    Title(scene, canvas, c);
}

void RegisterIntroScene() { engine::SceneManager::Register(kIntroSceneName, BuildIntroScene); }

}  // namespace game
