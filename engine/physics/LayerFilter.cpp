#include "engine/physics/LayerFilter.h"

#include "engine/physics/Physics2D.h"

namespace engine {

// Each fixture carries its object's layer in categoryBits (see Collider2D::Build).
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return Physics2D::LayersCollide(a->GetFilterData().categoryBits, b->GetFilterData().categoryBits);
}

}  // namespace engine
