#pragma once
// Loops a background or ground strip: the strips of a band stand a strip's width apart, and
// each keeps to the stretch from just off the view's left edge to the band's far end, so
// however wide the window (or after it grows or shrinks), the band covers the view from edge
// to edge. A strip that scrolls off the left jumps to the far end, ahead of its twins.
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
    /// How many strips the band has (this one and its twins).
    int bandSize = 2;
    /// A strip's step from its neighbour, in strip widths: a hair under one, so no seam shows.
    static constexpr float kStep = 0.995f;

    void Start() override;
    void Update() override;

private:
    void KeepInBand();
};

}  // namespace game
