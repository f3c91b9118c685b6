#pragma once
// Loops a background or ground strip: once a strip has scrolled a whole width off the left
// edge it jumps ahead of its twin, so two strips make an endless band.
#include "engine/core/Component.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class RepeatingBackground final : public engine::ComponentOf<RepeatingBackground> {
public:
    engine::Ref<engine::BoxCollider2D> bgCollider;
    /// World width of the strip, taken from its collider when the scene starts.
    float bgHorizontalLength = 0;

    void Start() override;
    void Update() override;

private:
    void RepositionBackground();
};

}  // namespace game
