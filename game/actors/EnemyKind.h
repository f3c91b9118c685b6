#pragma once
// The nine chicken costumes. A kind is data carried by the Enemy component (its template
// values and art differ); the spawn rules and the kill achievements ask for it by name.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class EnemyKind { Basic, Police, Riot, Robot, Ninja, Helicopter, Rocket, Tank, Bunker };

inline constexpr std::array<EnemyKind, 9> kAllEnemyKinds = {EnemyKind::Basic,  EnemyKind::Police, EnemyKind::Riot,
                                                            EnemyKind::Robot,  EnemyKind::Ninja,  EnemyKind::Helicopter,
                                                            EnemyKind::Rocket, EnemyKind::Tank,   EnemyKind::Bunker};

/// The kind's class name as the game speaks of it: "Basic", "Police", ... "Bunker".
std::string_view EnemyKindName(EnemyKind kind);
/// The kind named exactly so ("Bunker"), or nothing.
std::optional<EnemyKind> EnemyKindFromName(std::string_view name);
/// The prefix of the kind's art: "art/chickens/" + lower-case name ("art/chickens/bunker").
std::string EnemyKindArt(EnemyKind kind);
/// The achievement a kill of this kind counts towards ("enemy_basic", ...).
std::string_view EnemyKindAchievementKey(EnemyKind kind);

}  // namespace game
