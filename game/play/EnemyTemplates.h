#pragma once
// The inactive chicken of each kind that a play scene copies for every chicken it sends on.
#include <array>
#include <cstddef>

#include "game/actors/EnemyKind.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyTemplates {
public:
    /// The template of `kind`; null when the scene carries none.
    engine::GameObject* operator[](EnemyKind kind) const { return templates_[Index(kind)]; }
    void Set(EnemyKind kind, engine::GameObject* tmpl) { templates_[Index(kind)] = tmpl; }

private:
    static std::size_t Index(EnemyKind kind) { return static_cast<std::size_t>(kind); }
    std::array<engine::GameObject*, kAllEnemyKinds.size()> templates_{};
};

}  // namespace game
