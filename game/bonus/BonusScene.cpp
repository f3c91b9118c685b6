#include "game/bonus/BonusScene.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bonus/BonusGame.h"
#include "game/bonus/BonusScreens.h"
#include "game/bonus/Chicken.h"
#include "game/bonus/ChickenTilt.h"
#include "game/bonus/Column.h"
#include "game/bonus/ColumnPool.h"
#include "game/bonus/RepeatingBackground.h"
#include "game/bonus/ScrollingObject.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;

// World layout: the camera shows 10 units of height (y from -5 to 5).
constexpr float kViewTop = 5.0f;
// Strips are stretched a little; three of them side by side cover a screen up to 48:9.
constexpr float kStripStretch = 1.3f;
constexpr int kStripsPerBand = 3;
constexpr float kStripWidth = 20.48f * kStripStretch;
constexpr float kGroundY = -4.2f;  // the 1.6-unit ground strip sits on the bottom edge
/// Height of the flying gap between a column's two bales.
constexpr float kGapHeight = 3.0f;
constexpr float kColumnLength = 8.0f;
constexpr float kColumnWidth = 1.36f;
/// Mass that turns one flap (force 100 for one 0.02 s step) into a lift of about 1.2 units.
constexpr float kChickenMass = 0.4f;

enum SortingOrder { kSky = -10, kColumns = 0, kGround = 5, kChickenOrder = 10 };

engine::Rigidbody2D& KinematicBody(GameObject& o) {
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    body.gravityScale = 0;
    body.freezeRotation = true;
    return body;
}

engine::BoxCollider2D& Box(GameObject& o, Vector2 size, bool trigger, Vector2 offset = {}) {
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    box.offset = offset;
    box.isTrigger = trigger;
    return box;
}

void Camera(Scene& s) { AddMainCamera(s, {0.55f, 0.8f, 0.95f, 1}).orthographicSize = kViewTop; }

/// One scrolling, looping strip; `solid` strips (the ground) kill the chicken.
void Strip(Scene& s, const std::string& name, const std::string& art, float x, float y, Vector2 size, int order,
           bool solid) {
    GameObject& o = s.CreateObject(name);
    o.transform().SetPosition({x, y, 0});
    o.transform().SetLocalScale({kStripStretch, 1, 1});
    AddSprite(o, art, order);
    KinematicBody(o);
    Box(o, size, !solid);
    o.AddComponent<ScrollingObject>();
    o.AddComponent<RepeatingBackground>().bandSize = kStripsPerBand;
}

void Backdrop(Scene& s) {
    for (int i = 0; i < kStripsPerBand; ++i) {
        // Overlapping by the same hair the loop leaves between them, so no seam shows at the start.
        const float x = static_cast<float>(i) * kStripWidth * RepeatingBackground::kStep;
        Strip(s, "Sky" + std::to_string(i + 1), "art/bonus/sky", x, 0, {20.48f, 10}, kSky, false);
        Strip(s, "Ground" + std::to_string(i + 1), "art/bonus/ground", x, kGroundY, {20.48f, 1.6f}, kGround, true);
    }
    // Flying off the top of the screen counts as touching something.
    GameObject& ceiling = s.CreateObject("Ceiling");
    ceiling.transform().SetPosition({0, kViewTop + 0.5f, 0});
    Box(ceiling, {60, 1}, false);
}

GameObject& ColumnTemplate(Scene& s) {
    GameObject& column = s.CreateTemplate("Column");
    KinematicBody(column);
    // The score trigger: a thin slice of the gap in the middle of the column.
    Box(column, {0.3f, kGapHeight}, true);
    column.AddComponent<Column>();
    column.AddComponent<ScrollingObject>();
    const float reach = kGapHeight / 2 + kColumnLength / 2;
    GameObject& top = s.CreateObject("ColumnTop", &column.transform());
    top.transform().SetLocalPosition({0, reach, 0});
    AddSprite(top, "art/bonus/column", kColumns).flipY = true;
    Box(top, {kColumnWidth, kColumnLength}, false);
    GameObject& bottom = s.CreateObject("ColumnBottom", &column.transform());
    bottom.transform().SetLocalPosition({0, -reach, 0});
    AddSprite(bottom, "art/bonus/column", kColumns);
    Box(bottom, {kColumnWidth, kColumnLength}, false);
    return column;
}

void Columns(Scene& s) {
    GameObject& prefab = ColumnTemplate(s);
    GameObject& pool = s.CreateObject("ColumnPool");
    pool.AddComponent<ColumnPool>().columnPrefab = &prefab;
}

std::shared_ptr<const engine::AnimatorController> ChickenAnimation() {
    using engine::AnimatorCondition;
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Flap", engine::AnimatorParameterType::Trigger}, {"Die", engine::AnimatorParameterType::Trigger}};
    auto frame = [](const char* name) { return engine::SpriteLibrary::Load(std::string("art/bonus/") + name); };
    c->states = {{"Idle", {frame("chicken_flap1")}, 10, true},
                 {"Flap", {frame("chicken_flap2"), frame("chicken_flap1"), frame("chicken_flap2")}, 14, false},
                 {"Dead", {frame("chicken_dead")}, 10, true}};
    const AnimatorCondition die{"Die", AnimatorCondition::Mode::Trigger};
    const AnimatorCondition flap{"Flap", AnimatorCondition::Mode::Trigger};
    c->transitions = {
        {"", "Dead", {die}}, {"Idle", "Flap", {flap}}, {"Flap", "Flap", {flap}}, {"Flap", "Idle", {}, 1.0f}};
    c->defaultState = "Idle";
    return c;
}

GameObject& MakeChicken(Scene& s) {
    GameObject& o = s.CreateObject("Chicken");
    o.transform().SetPosition({-2.5f, 0.5f, 0});  // just clear of the start panel
    // The picture sits on a child so it can lean with the flight while the body stays level.
    GameObject& picture = s.CreateObject("ChickenSprite", &o.transform());
    AddSprite(picture, "art/bonus/chicken_flap1", kChickenOrder);
    picture.AddComponent<engine::Animator>(ChickenAnimation());
    picture.AddComponent<ChickenTilt>();
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;  // hangs still until the start button gives it gravity
    body.mass = kChickenMass;
    body.freezeRotation = true;
    Box(o, {0.8f, 0.6f}, false, {0.05f, -0.05f});
    o.AddComponent<Chicken>();
    return o;
}

void Controller(Scene& s, GameObject& chicken) {
    GameObject& o = s.CreateObject("BonusGame");
    auto& music = o.AddComponent<engine::AudioSource>();
    music.clip = engine::Clips::Find("music_bonus");
    music.loop = true;
    GameObject& effects = s.CreateObject("Effects", &o.transform());
    auto& sfx = effects.AddComponent<engine::AudioSource>();
    auto& c = o.AddComponent<BonusGame>();
    c.chicken = &chicken;
    c.backgroundAudio = &sfx;
    c.scoredPoint = engine::Clips::Find("point");
    c.died = engine::Clips::Find("bonus_death");
    c.ended = engine::Clips::Find("bonus_end");
    c.selectionMoved = engine::Clips::Find("menu_select");
    c.flapSound = engine::Clips::Find("flap");
    BuildBonusScreens(s, c);
}

}  // namespace

void BuildBonusScene(Scene& scene) {
    AddGameManager(scene);
    Camera(scene);
    Backdrop(scene);
    Columns(scene);
    GameObject& chicken = MakeChicken(scene);
    Controller(scene, chicken);
}

void RegisterBonusScene() { engine::SceneManager::Register("Bonus", BuildBonusScene); }

}  // namespace game
