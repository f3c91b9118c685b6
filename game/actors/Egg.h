#pragma once
// One thrown egg: the flying copy of the egg template and the splat position it flies to.
// Splats moves it each frame; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class Egg final : public engine::ComponentOf<Egg> {
public:
    /// The flying egg (a copy of the egg template).
    engine::Ref<engine::GameObject> eggObject;
    /// The splat position it flies to; its position is read afresh every frame.
    engine::GameObject* splat = nullptr;
    /// The egg has landed and its splat shows.
    bool completed = false;
    /// Flight speed in world units per second.
    float speed = 25.0f;
    /// Game time of the landing (valid once completed).
    float landedAt = 0.0f;
};

}  // namespace game
