/*
 * Builds the inactive objects that enemies, their ghosts and the thrown eggs are copied from, and
 * hangs the grid of splat positions on a camera. An enemy template gets its look, body and box
 * from one EnemyKindConfig, and the same values are stored in its Enemy component for use in play.
 * The scene's ghost template is looked up before one is made, so enemy templates of different
 * kinds share it. The splat side names its grid objects by row and column and gives the controller
 * the matching counts.
 */
#include "game/actors/ActorTemplates.h"

#include <memory>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"

namespace game {

using engine::AnimatorCondition;
using engine::AnimatorParameterType;
using engine::GameObject;
using engine::SpriteLibrary;

namespace {

// Used both to create the template and to find it again, so the two uses must stay the same.
constexpr const char* kGhostTemplateName = "Ghost";
// The ghost template waits out of sight; copies are placed above their enemy.
constexpr engine::Vector3 kGhostParking{0, -100, 0};
// Starting alpha of a ghost: it fades in to 0.4 before rising.
constexpr float kGhostStartAlpha = 0.05f;

// Makes the animation states and the rules between them. The parameter names are a contract with
// Enemy, which reads and writes "damage", "dead" and "die" by these exact strings.
std::shared_ptr<const engine::AnimatorController> BuildController(const EnemyKindConfig& config) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"damage", AnimatorParameterType::Float},
                     {"dead", AnimatorParameterType::Bool},
                     {"die", AnimatorParameterType::Trigger}};
    engine::AnimatorState walk{"Walk", {}, config.walkFrameRate, true};
    for (const auto& path : config.WalkSprites()) walk.frames.push_back(SpriteLibrary::Load(path));
    // A wounded chicken keeps walking but shows its ruffled look on every other step.
    engine::AnimatorState hurt{"Hurt", walk.frames, config.walkFrameRate, true};
    // Needs at least one walk frame, which WalkSprites() provides. With the two standard frames
    // the cycle becomes hurt, walk2; a longer walk list shows the hurt look less often.
    hurt.frames[0] = SpriteLibrary::Load(config.HurtSprite());
    engine::AnimatorState deadState{"Dead", {SpriteLibrary::Load(config.DeadSprite())}, 1.0f, false};
    c->states = {walk, hurt, deadState};
    c->defaultState = "Walk";
    // Both roads to Dead are needed: Enemy sets "dead" when the damage reaches 1, but an enemy
    // with deadNoPoints gets only the "die" trigger.
    c->transitions = {
        {"", "Dead", {{"die", AnimatorCondition::Mode::Trigger}}, std::nullopt},
        {"", "Dead", {{"dead", AnimatorCondition::Mode::If}}, std::nullopt},
        {"Walk", "Hurt", {{"damage", AnimatorCondition::Mode::Greater, 0.0f}}, std::nullopt},
    };
    return c;
}

// Finds the template by name, tag and inactivity. Enemy activates the ghosts it copies, so the
// inactive test keeps a rising ghost from being taken for the template.
GameObject* FindGhostTemplate(engine::Scene& scene) {
    for (const auto& o : scene.objects())
        if (!o->isDestroyed() && !o->activeSelf() && o->name == kGhostTemplateName && o->CompareTag("Ghost"))
            return o.get();
    return nullptr;
}

// Unlike the ghost, the egg is not looked up first: each call makes another template.
engine::GameObject& CreateEggTemplate(engine::Scene& scene) {
    GameObject& egg = scene.CreateTemplate("Egg");
    auto& sprite = egg.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = SpriteLibrary::Load("art/items/egg");
    sprite.sortingOrder = kEggSortingOrder;
    auto& audio = egg.AddComponent<engine::AudioSource>();
    audio.clip = engine::Clips::Find("egg_splat");
    return egg;
}

void CreateSplatPosition(GameObject& camera, int row, int col) {
    GameObject& pos = camera.scene().CreateObject(fmt::format("EggR{}C{}", row, col), &camera.transform());
    auto& sprite = pos.AddComponent<engine::SpriteRenderer>();
    // Four splat shapes, mixed so that neighbours rarely match.
    sprite.sprite = SpriteLibrary::Load(fmt::format("art/items/splat{}", engine::Random::Range(1, 5)));
    sprite.sortingOrder = kSplatSortingOrder;
    // Only the alpha hides the splat; the object itself is not deactivated.
    sprite.color.a = 0.0f;
}

}  // namespace

GameObject& GhostTemplate(engine::Scene& scene) {
    if (GameObject* existing = FindGhostTemplate(scene)) return *existing;
    GameObject& ghost = scene.CreateTemplate(kGhostTemplateName);
    ghost.tag = "Ghost";
    ghost.transform().SetPosition(kGhostParking);
    auto& sprite = ghost.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = SpriteLibrary::Load("art/items/ghost");
    sprite.sortingOrder = 101;  // above every enemy
    // Enemy::Update adds one alpha per second up to 0.4, so a ghost hangs for about 0.35 s before
    // it rises.
    sprite.color.a = kGhostStartAlpha;
    return ghost;
}

GameObject& CreateEnemyTemplate(engine::Scene& scene, const EnemyKindConfig& config) {
    GameObject& ghost = GhostTemplate(scene);
    GameObject& t = scene.CreateTemplate(std::string(EnemyKindName(config.kind)));
    t.tag = "Enemy";
    t.layer = kEnemyLayer;
    engine::Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);

    auto& sprite = t.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = SpriteLibrary::Load(config.WalkSprites().front());
    sprite.sortingOrder = 100;
    t.AddComponent<engine::Animator>(BuildController(config));

    auto& body = t.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Dynamic;
    body.gravityScale = config.gravity;
    body.freezeRotation = true;
    auto& box = t.AddComponent<engine::BoxCollider2D>();
    // The box is measured from the first walk frame. Without a sprite, a 1 × 1 unit stands in so
    // that the box still has a size.
    const engine::Vector2 art = sprite.sprite ? sprite.sprite->worldSize() : engine::Vector2{1, 1};
    // Art of 2 × 3 units with a collider scale of 0.5 × 0.8 gives a box of 1 × 2.4.
    box.size = {art.x * config.colliderScale.x, art.y * config.colliderScale.y};

    auto& enemy = t.AddComponent<Enemy>();
    enemy.kind = config.kind;
    enemy.speed = config.speed;
    // Enemy::Start writes this value into the body again, so a gravity changed only on the body
    // above would be lost when the enemy starts.
    enemy.gravity = config.gravity;
    enemy.maxDamage = config.maxDamage;
    enemy.ghostCount = config.ghostCount;
    enemy.flies = config.flies;
    enemy.armoured = config.armoured;
    enemy.hitPoints = config.hitPoints;
    enemy.killPoints = config.killPoints;
    // With this set, Enemy uses the template directly and does not have to search the scene by
    // tag.
    enemy.ghostTemplate.Reset(&ghost);
    return t;
}

Splats& CreateSplatsOn(GameObject& camera, int rows, int cols) {
    // Rows and columns count from 1, so the default 3 × 8 grid makes 24 children, EggR1C1 to
    // EggR3C8.
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col) CreateSplatPosition(camera, row, col);
    auto& splats = camera.AddComponent<Splats>();
    splats.rows = rows;
    splats.cols = cols;
    splats.eggPrefab = &CreateEggTemplate(camera.scene());
    splats.eggThrowSound = engine::Clips::Find("egg_throw");
    splats.fitToCamera = true;
    return splats;
}

}  // namespace game
