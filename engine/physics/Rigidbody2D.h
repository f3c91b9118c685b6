#pragma once
// A body the 2D physics world moves: velocity, gravity scale, forces, mass.
//
// Colliders on the same object or on its children are attached to the nearest rigidbody above
// them; a collider without one is a static body of its own. The body exists while the object is
// active (inactive objects and templates are never in the world).
//
// Box2D never lets two non-dynamic bodies touch, triggers included: a static or kinematic trigger
// sees only dynamic bodies. Anything that must meet the level's edge triggers (enemies) therefore
// needs a Dynamic body, with gravity scale 0 where it should not fall.
//
// Box2D moves a body at most 2 units per physics step (100 units per second at the 0.02 s step).
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/FreshOnCopy.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    /// Acts during the next physics step only: the velocity changes by force / mass * step.
    Force,
    /// Changes the velocity at once by impulse / mass.
    Impulse,
};

class Rigidbody2D final : public ComponentOf<Rigidbody2D> {
public:
    // Settings: read by the world at the next physics step (or query).
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Multiplies the world's gravity for this body (0 floats).
    float gravityScale = 1;
    /// In kilograms; the colliders spread it over their area. Values <= 0 count as a tiny mass.
    float mass = 1;
    bool freezeRotation = false;
    /// Off takes the body out of the simulation (no motion, no contacts, no queries).
    bool simulated = true;
    /// Linear and angular damping.
    float drag = 0;
    float angularDrag = 0.05f;

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    ~Rigidbody2D() override;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    /// World position of the body (its object's position while it is not in the world).
    Vector2 position() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to a world point during the next physics step, touching what lies on the way.
    void MovePosition(Vector2 target);
    /// Whether the body is in the world right now (active, enabled, simulated, physics running).
    bool inWorld() const;
    bool IsAwake() const;
    void WakeUp();
    /// The colliders attached to this body.
    const std::vector<Collider2D*>& attachedColliders() const { return state_->attached; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    friend class Collider2D;

    struct Applied {
        RigidbodyType2D bodyType;
        float gravityScale, mass, drag, angularDrag;
        bool freezeRotation, simulated, enabled;
    };
    struct State {
        b2Body* body = nullptr;
        std::vector<Collider2D*> attached;
        Applied applied{};
        Vector3 syncedPosition;   // the transform as last written or pushed
        float syncedAngle = 0;    // degrees
        Vector2 writtenPosition;  // the body's pose when it was last written into the transform
        float writtenAngle = 0;   // radians
        Vector2 velocity;         // kept while there is no body
        float angularVelocity = 0;
        Vector2 pendingForce, pendingImpulse;
        std::optional<Vector2> moveTarget;
        Vector2 velocityBeforeMove;
        bool enabled = false;
    };

    void CreateBody(PhysicsSystem& physics);
    void DestroyBody();
    /// The world dropped every body (the physics system went away).
    void ForgetBody();
    /// Settings changed since the body last saw them are handed to it.
    void ApplySettings();
    void ApplyMass();
    bool PoseChanged() const;
    void PushPose();
    void WritePose();
    void BeginMove(float dt);
    void EndMove();
    Applied Wanted() const;

    FreshOnCopy<State> state_;
};

}  // namespace engine
