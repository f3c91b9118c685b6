#pragma once
// The engine module that runs the 2D physics world (Box2D): one world, stepped in each fixed step
// (8 velocity and 3 position iterations). Before a step it hands the world whatever code changed
// (moved transforms, settings, shapes); after it, it writes positions back into the transforms and
// only then tells components about contacts that began, so that no game code ever runs while Box2D
// holds the world locked. Contact callbacks go to the enabled components of the collider's object
// and, when the collider sits on a child, of its rigidbody's object; a report whose object was
// destroyed by an earlier callback is dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

class b2World;

namespace engine {

class Collider2D;
class ContactRecorder;
class LayerFilter;
class Rigidbody2D;

class PhysicsSystem final : public EngineSystem {
public:
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    /// Starts from Physics2D's default settings.
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The running physics system, or null when the engine has none.
    static PhysicsSystem* current();

    void FixedStep(float dt) override;
    void SceneUnloading() override;

    /// Hands code's changes to the world without stepping it (queries call this first).
    void SyncTransforms();
    /// Layer settings changed: every shape is filtered again.
    void RefilterAll();
    /// Steps taken since the system started.
    std::uint64_t stepCount() const { return steps_; }
    /// Bodies in the world that are awake (benchmarks check that they measure real work).
    int awakeBodyCount() const;

    // Engine side: used by the physics components.
    b2World& world() { return *world_; }
    ContactRecorder& contacts() { return *contacts_; }
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    /// A rigidbody came or went: colliders look again for the body they belong to.
    void AttachmentsChanged() { ++attachEpoch_; }
    std::uint64_t attachEpoch() const { return attachEpoch_; }
    float lastStep() const { return lastStep_; }

private:
    void Dispatch();
    void WriteBack();

    std::unique_ptr<ContactRecorder> contacts_;
    std::unique_ptr<LayerFilter> filter_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::uint64_t attachEpoch_ = 1;
    std::uint64_t steps_ = 0;
    float lastStep_ = 0.02f;
};

}  // namespace engine
