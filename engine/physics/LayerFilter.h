#pragma once
// Decides which shapes may touch, from their objects' layers (0..31) and the layer matrix of
// Physics2D. Box2D's own 16-bit categories cannot hold 32 layers. Engine-internal.
#include <box2d/box2d.h>

namespace engine {

class LayerFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

}  // namespace engine
