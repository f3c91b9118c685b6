#pragma once
// Settings of the 2D physics world and the queries that read it (shots are point queries).
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D final {
public:
    /// Objects on this layer are skipped by queries that use the default layers.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    /// The world's gravity in units per second squared. Every physics system starts at (0, -9.81).
    static inline Vector2 gravity{0, -9.81f};
    /// Whether queries report triggers as well as solid colliders.
    static inline bool queriesHitTriggers = true;
    /// Whether a ray cast that starts inside a collider reports it (at distance 0).
    static inline bool queriesStartInColliders = true;

    /// Makes colliders on layers a and b pass through each other (no contacts, no trigger reports).
    /// Enemies on one layer that ignores itself walk through each other instead of pushing.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Back to the defaults above, with every layer colliding with every other.
    static void ResetSettings();

    /// A collider containing the point, or null. Destroyed objects are never reported.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    /// The first collider along the ray. A zero direction reports the collider containing the origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);

    /// Whether a collider on this layer collides with one on that layer (engine side).
    static bool LayersCollide(int a, int b);
};

}  // namespace engine
