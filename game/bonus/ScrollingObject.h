#pragma once
// Moves anything that scrolls (columns, ground, sky) at the bonus game's current speed, so a
// speed change reaches everything on screen in the same frame.
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class ScrollingObject final : public engine::ComponentOf<ScrollingObject> {
public:
    engine::Ref<engine::Rigidbody2D> rb2d;

    void Start() override;
    void Update() override;

private:
    void ApplySpeed();
};

}  // namespace game
