/*
 * Ties each chicken kind to its name, art prefix and achievement key through one constant table.
 * The lookups by kind go through Names, while EnemyKindFromName searches the same table by text.
 */
#include "game/actors/EnemyKind.h"

namespace game {
namespace {

struct KindNames {
    EnemyKind kind;
    std::string_view name;
    std::string_view art;
    std::string_view achievement;
};

// A new kind needs a row here, a larger array size and an entry in kAllEnemyKinds.
constexpr std::array<KindNames, 9> kNames = {{
    {EnemyKind::Basic, "Basic", "basic", "enemy_basic"},
    {EnemyKind::Police, "Police", "police", "enemy_police"},
    {EnemyKind::Riot, "Riot", "riot", "enemy_riot"},
    {EnemyKind::Robot, "Robot", "robot", "enemy_robot"},
    {EnemyKind::Ninja, "Ninja", "ninja", "enemy_ninja"},
    {EnemyKind::Helicopter, "Helicopter", "helicopter", "enemy_helicopter"},
    {EnemyKind::Rocket, "Rocket", "rocket", "enemy_rocket"},
    {EnemyKind::Tank, "Tank", "tank", "enemy_tank"},
    {EnemyKind::Bunker, "Bunker", "bunker", "enemy_bunker"},
}};

const KindNames& Names(EnemyKind kind) {
    for (const auto& n : kNames)
        if (n.kind == kind) return n;
    // A value without a row is treated as Basic, so callers always get a valid reference.
    return kNames[0];
}

}  // namespace

std::string_view EnemyKindName(EnemyKind kind) { return Names(kind).name; }

// The match is exact and case-sensitive: "Tank" is found, "tank" is not.
std::optional<EnemyKind> EnemyKindFromName(std::string_view name) {
    for (const auto& n : kNames)
        if (n.name == name) return n.kind;
    return std::nullopt;
}

std::string EnemyKindArt(EnemyKind kind) { return "art/chickens/" + std::string(Names(kind).art); }

std::string_view EnemyKindAchievementKey(EnemyKind kind) { return Names(kind).achievement; }

}  // namespace game
