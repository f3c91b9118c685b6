/*
 * Keeps a Box2D body in line with a component's settings and transform, and brings the simulated
 * pose back. Settings are compared with those last applied, and only differences reach the body.
 * Two remembered poses, one of the transform and one of the body, tell a move made by code from
 * one made by the simulation. While there is no body, velocities and forces wait in the state
 * until CreateBody hands them over. Around each step the physics system calls ApplySettings and
 * PushPose, then BeginMove, and afterwards EndMove and WritePose.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
// Box2D divides by the mass; a zero or negative setting becomes this.
constexpr float kSmallestMass = 1e-4f;
// Box2D caps a body's travel per step (b2_maxTranslation); a longer move is made as a teleport.
constexpr float kLongestSweptMove = 0.9f * b2_maxTranslation;

b2BodyType ToBodyType(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

bool Finite(Vector3 p, float angle) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle); }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // DestroyBody clears the pointer, so a body already released in OnDestroy is not freed twice.
    if (state_->body && PhysicsSystem::current()) DestroyBody();
}

Rigidbody2D::Applied Rigidbody2D::Wanted() const {
    // The values must stay in the order of Applied's fields. The last one joins two switches: the
    // body takes part only while the component is enabled and simulated is on.
    return {bodyType, gravityScale, mass, drag, angularDrag, freezeRotation, simulated, state_->enabled && simulated};
}

void Rigidbody2D::Awake() {
    // A body made before OnEnable has run starts disabled, since state_->enabled is still false;
    // OnEnable switches it on through ApplySettings.
    if (auto* physics = PhysicsSystem::current(); physics && !state_->body) CreateBody(*physics);
}

void Rigidbody2D::OnEnable() {
    state_->enabled = true;
    if (auto* physics = PhysicsSystem::current(); physics && !state_->body) CreateBody(*physics);
    if (!state_->body) return;
    if (PoseChanged()) PushPose();  // it may have been moved while it was away
    ApplySettings();
}

void Rigidbody2D::OnDisable() {
    // The body is kept and only disabled: its contacts end, but its velocity and fixtures are
    // still there at the next OnEnable.
    state_->enabled = false;
    ApplySettings();
}

void Rigidbody2D::OnDestroy() {
    if (state_->body) DestroyBody();
}

void Rigidbody2D::CreateBody(PhysicsSystem& physics) {
    State& s = *state_;
    const Vector3 p = transform().position();
    const float angle = transform().eulerAngles().z;
    b2BodyDef def;
    def.type = ToBodyType(bodyType);
    // Box2D asserts on a position or angle that is not finite; the body then starts at the origin
    // with angle 0, the defaults of b2BodyDef.
    if (Finite(p, angle)) {
        def.position.Set(p.x, p.y);
        def.angle = angle * Mathf::Deg2Rad;
    }
    def.linearVelocity = engine::ToB2(s.velocity);
    def.angularVelocity = s.angularVelocity * Mathf::Deg2Rad;
    def.gravityScale = gravityScale;
    def.fixedRotation = freezeRotation;
    def.linearDamping = drag;
    def.angularDamping = angularDrag;
    def.enabled = s.enabled && simulated;
    // The body carries this component's address, so the component must not move in memory while
    // the body lives.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    s.body = physics.world().CreateBody(&def);
    s.applied = Wanted();
    s.syncedPosition = p;
    s.syncedAngle = angle;
    // Read back from the body, not copied from the transform, because WritePose compares exactly
    // and the angle has been through a conversion to radians.
    s.writtenPosition = FromB2(s.body->GetPosition());
    s.writtenAngle = s.body->GetAngle();
    physics.Register(*this);
    physics.AttachmentsChanged();
    // Must come before the stored impulse, which Box2D divides by the mass at once: an impulse of
    // 6 on a dynamic body of mass 3 adds 2 units per second.
    ApplyMass();
    if (s.pendingForce != Vector2{}) s.body->ApplyForceToCenter(engine::ToB2(s.pendingForce), true);
    if (s.pendingImpulse != Vector2{}) s.body->ApplyLinearImpulseToCenter(engine::ToB2(s.pendingImpulse), true);
    s.pendingForce = s.pendingImpulse = {};
}

void Rigidbody2D::DestroyBody() {
    State& s = *state_;
    PhysicsSystem* physics = PhysicsSystem::current();
    // Box2D frees the attached fixtures with the body: their colliders must let go first.
    std::vector<Collider2D*> attached;
    // Moved into a local list, so nothing LoseBody does to the member can upset the loop.
    attached.swap(s.attached);
    for (Collider2D* c : attached) c->LoseBody();
    if (physics) {
        // Has to be read before the body is destroyed; velocity() answers from this copy
        // afterwards, and a new body starts with it.
        s.velocity = velocity();
        physics->world().DestroyBody(s.body);
        physics->Unregister(*this);
        physics->AttachmentsChanged();
    }
    s.body = nullptr;
}

// Does not unregister: the physics system calls this while walking its list of bodies, and the
// world frees the bodies itself.
void Rigidbody2D::ForgetBody() {
    state_->body = nullptr;
    state_->attached.clear();
}

void Rigidbody2D::ApplySettings() {
    State& s = *state_;
    if (!s.body) return;
    const Applied want = Wanted();
    Applied& had = s.applied;
    b2Body& b = *s.body;
    bool massChanged = false, wake = false;
    if (want.bodyType != had.bodyType) {
        // Changing the type ends every contact; the pairs are still touching, not new.
        if (auto* physics = PhysicsSystem::current()) physics->contacts().SetRebuilding(true);
        b.SetType(ToBodyType(want.bodyType));
        if (auto* physics = PhysicsSystem::current()) physics->contacts().SetRebuilding(false);
        // SetType makes Box2D work out the mass from the shapes again, as SetFixedRotation does
        // below. That overwrites the configured total, so ApplyMass has to restore it.
        massChanged = true;
    }
    if (want.freezeRotation != had.freezeRotation) {
        b.SetFixedRotation(want.freezeRotation);
        massChanged = true;
    }
    if (want.mass != had.mass) massChanged = true;
    if (want.gravityScale != had.gravityScale) {
        b.SetGravityScale(want.gravityScale);
        wake = true;  // a resting body given gravity again must fall
    }
    // Negative damping would speed the body up, so it counts as 0.
    if (want.drag != had.drag) b.SetLinearDamping(std::max(0.0f, want.drag));
    if (want.angularDrag != had.angularDrag) b.SetAngularDamping(std::max(0.0f, want.angularDrag));
    if (want.enabled != had.enabled) {
        b.SetEnabled(want.enabled);
        wake = want.enabled;
    }
    // had refers to the stored settings, so this records them as applied and an unchanged
    // component costs only the comparisons next time.
    had = want;
    if (massChanged) {
        ApplyMass();
        wake = true;
    }
    // Asked last, so that the new type and enabled state decide whether the body is woken.
    if (wake && b.IsEnabled() && b.GetType() != b2_staticBody) b.SetAwake(true);
}

void Rigidbody2D::ApplyMass() {
    b2Body* b = state_->body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // The shapes give the centre and the spread; the setting gives the total.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    const float want = std::max(mass, kSmallestMass);
    if (data.mass > 0) {
        // Inertia grows in step with mass. If the shapes give mass 4 and inertia 2 and the setting
        // is 1, the factor is 1/4 and the inertia becomes 0.5.
        data.I *= want / data.mass;
    } else {
        data.center.SetZero();
        // No shape has mass here. Box2D takes inertia 0 as no response to torque, while forces
        // still move the body by the mass set below.
        data.I = 0;
    }
    data.mass = want;
    b->SetMassData(&data);
}

bool Rigidbody2D::PoseChanged() const {
    const State& s = *state_;
    if (!s.body) return false;
    const Vector3 p = transform().position();
    // An exact comparison works because WritePose stores what the transform reads back. A change
    // in z alone does not count, since the body has no depth.
    return p.x != s.syncedPosition.x || p.y != s.syncedPosition.y || transform().eulerAngles().z != s.syncedAngle;
}

void Rigidbody2D::PushPose() {
    State& s = *state_;
    const Vector3 p = transform().position();
    const float angle = transform().eulerAngles().z;
    s.syncedPosition = p;
    s.syncedAngle = angle;
    if (!Finite(p, angle)) {
        Debug::Warning(fmt::format("Rigidbody2D on '{}': position or rotation is not a number; the body stays put",
                                   gameObject().name));
        return;
    }
    s.body->SetTransform({p.x, p.y}, angle * Mathf::Deg2Rad);
    // Without this, WritePose would take the push for simulated motion and write it straight back
    // to the transform.
    s.writtenPosition = FromB2(s.body->GetPosition());
    s.writtenAngle = s.body->GetAngle();
    // SetTransform does not wake a sleeping body, and one moved off its support would hang in the
    // air.
    if (s.body->GetType() != b2_staticBody && s.body->IsEnabled()) s.body->SetAwake(true);
}

void Rigidbody2D::WritePose() {
    State& s = *state_;
    b2Body* b = s.body;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) return;
    // Compared with the last write rather than asking IsAwake: a body that fell asleep in this
    // step still has that step's last bit of motion to hand over.
    const b2Vec2 p = b->GetPosition();
    if (FromB2(p) == s.writtenPosition && b->GetAngle() == s.writtenAngle) return;
    s.writtenPosition = FromB2(p);
    s.writtenAngle = b->GetAngle();
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    // With rotation frozen the transform keeps its own angle, free of rounding from the trip
    // through radians.
    if (!b->IsFixedRotation()) {
        Vector3 e = t.eulerAngles();
        e.z = b->GetAngle() * Mathf::Rad2Deg;
        t.SetEulerAngles(e);
    }
    // Keep what the transform reads back, so that only code's own moves look like teleports.
    s.syncedPosition = t.position();
    s.syncedAngle = t.eulerAngles().z;
}

void Rigidbody2D::BeginMove(float dt) {
    State& s = *state_;
    if (!s.moveTarget || !s.body || !s.body->IsEnabled()) return;
    const Vector2 delta = *s.moveTarget - FromB2(s.body->GetPosition());
    // With Box2D's usual limit of 2 units the threshold is 1.8, so a move of 2.5 units jumps to
    // the target without touching what lies between.
    if (delta.magnitude() > kLongestSweptMove) {
        s.body->SetTransform(engine::ToB2(*s.moveTarget), s.body->GetAngle());
        s.body->SetAwake(true);
        // Cleared here so that EndMove does not overwrite the velocity with one saved for an
        // earlier move.
        s.moveTarget.reset();
        return;
    }
    s.velocityBeforeMove = FromB2(s.body->GetLinearVelocity());
    // The speed that covers the distance in exactly one step: 0.5 units at 0.02 s gives 25 units
    // per second.
    s.body->SetLinearVelocity(engine::ToB2(delta / dt));
    s.body->SetAwake(true);
}

void Rigidbody2D::EndMove() {
    State& s = *state_;
    if (!s.moveTarget || !s.body) return;
    // The move's speed was borrowed for one step. Whatever the step did to the velocity, gravity
    // and impacts included, gives way to the value from before the move.
    s.body->SetLinearVelocity(engine::ToB2(s.velocityBeforeMove));
    s.moveTarget.reset();
}

Vector2 Rigidbody2D::velocity() const {
    return state_->body ? FromB2(state_->body->GetLinearVelocity()) : state_->velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (state_->body)
        state_->body->SetLinearVelocity(engine::ToB2(v));
    else
        state_->velocity = v;
}

float Rigidbody2D::angularVelocity() const {
    // Box2D counts in radians; the value kept without a body is already in degrees and is
    // converted in CreateBody.
    return state_->body ? state_->body->GetAngularVelocity() * Mathf::Rad2Deg : state_->angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (state_->body)
        state_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    else
        state_->angularVelocity = degreesPerSecond;
}

Vector2 Rigidbody2D::position() const {
    return state_->body ? FromB2(state_->body->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    State& s = *state_;
    // Amounts add up until a body exists, and CreateBody applies the sums once: two impulses of
    // (1, 0) arrive as (2, 0).
    if (!s.body) {
        (mode == ForceMode2D::Impulse ? s.pendingImpulse : s.pendingForce) += force;
        return;
    }
    // Box2D clears accumulated forces after every step, so a Force acts for exactly one step.
    if (mode == ForceMode2D::Impulse)
        s.body->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    else
        s.body->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (bodyType == RigidbodyType2D::Static) {
        // Static bodies are placed by their transform.
        transform().SetPosition({target.x, target.y, transform().position().z});
        return;
    }
    // Only stored here, so the body stays where it is until the next step, and a second call
    // before then replaces the first target.
    state_->moveTarget = target;
}

bool Rigidbody2D::inWorld() const { return state_->body && state_->body->IsEnabled(); }
// Says nothing about being enabled: a body taken out of the simulation can still count as awake,
// so ask inWorld for that.
bool Rigidbody2D::IsAwake() const { return state_->body && state_->body->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (state_->body) state_->body->SetAwake(true);
}

}  // namespace engine
