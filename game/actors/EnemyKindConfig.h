#pragma once
// The template values of one chicken kind, as resources/enemies.json gives them.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/actors/EnemyKind.h"

namespace game {

struct EnemyKindConfig {
    EnemyKind kind = EnemyKind::Basic;
    /// World units per second before the spawn's own speed factors.
    float speed = 2.0f;
    /// Gravity scale of the body; 0 keeps walkers on their line and fliers in the air.
    float gravity = 0.0f;
    /// Damage that kills; always above 0 once loaded.
    int maxDamage = 100;
    int ghostCount = 1;
    bool flies = false;
    /// Clad in armour: a hit rings off it (its own look and sound).
    bool armoured = false;
    int hitPoints = 0;
    int killPoints = 0;
    /// Walk frames per second.
    float walkFrameRate = 6.0f;
    /// The shot-sensitive box, as a fraction of the walk sprite's size.
    engine::Vector2 colliderScale{0.8f, 0.85f};
    /// Art by resource path; empty: the kind's own art ("art/chickens/<kind>_walk1", ...).
    std::vector<std::string> walkSprites;
    std::string hurtSprite;
    std::string deadSprite;

    /// The art actually used: the configured paths, else the kind's own.
    std::vector<std::string> WalkSprites() const;
    std::string HurtSprite() const;
    std::string DeadSprite() const;

    /// Reads every kind from a document {"enemies": [{"kind": "Basic", ...}, ...]}; all nine kinds
    /// must be there, once each. On a problem returns false with `error` as
    /// "field "<path>": expected <what>, got <value>".
    static bool ListFromJson(const nlohmann::json& doc, std::vector<EnemyKindConfig>& out, std::string& error);
    /// The nine kinds from resources/enemies.json; a missing or damaged file stops the game with
    /// one line naming the file and field.
    static std::vector<EnemyKindConfig> LoadAllOrDie(const std::string& relativePath = "enemies.json");
    /// Every kind's walk, hurt and dead sprites name usable SVGs; the first that does not stops
    /// the game with one line naming the file and field.
    static void CheckSpritesOrDie(const std::vector<EnemyKindConfig>& list,
                                  const std::string& relativePath = "enemies.json");
    /// The record of one kind in a loaded list (the first, or a default record when absent).
    static const EnemyKindConfig& Find(const std::vector<EnemyKindConfig>& list, EnemyKind kind);
};

}  // namespace game
