#pragma once
// The chickens' eggs against the player's screen. One live enemy at a time winds up for half
// a second and throws an egg; it flies, spinning and growing, to a free place of a fixed grid
// over the view and leaves a splat there. Splats stay until the screen wipe clears them. When
// few places are left an ammo crate is asked for; an egg that finds no free place ends the level.
//
// Sits on the camera that shows the splats (the main camera in a level, the UI camera in a
// match). CreateSplatsOn (game/actors/ActorTemplates.h) builds it with its grid and egg template.
//
// The play controller of the scene hears from it through two hooks the scene builder sets:
//   splats.queueAmmoCrate = [&levelManager] { levelManager.QueueAmmoCrate(); };
//   splats.gameOver       = [&levelManager] { levelManager.GameOver(); };
// (the match wires its own controller the same way).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
struct AudioClip;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class Egg;
class Enemy;

class Splats final : public engine::ComponentOf<Splats> {
public:
    /// Wind-up ticks of 0.1 s before a throw.
    static constexpr int kWindUpTicks = 5;
    /// Seconds a landed egg stays (silently, invisibly) so its splat sound can finish.
    static constexpr float kLandedEggLinger = 1.0f;

    int rows = 3;
    int cols = 8;
    /// Input players whose pads buzz when an egg splats on this screen.
    std::vector<int> rumblePlayers{0};
    /// Every splat position ("EggR<row>C<column>"), in grid order.
    std::vector<engine::GameObject*> splatPositions;
    /// Positions without a splat and not targeted by an egg in flight.
    std::vector<engine::GameObject*> availableSplatPositions;
    /// Eggs in flight, and landed ones until they are released.
    std::vector<Egg*> throwingEggs;
    /// The flying egg to copy: a sprite with an audio source carrying the splat sound.
    engine::GameObject* eggPrefab = nullptr;
    /// Whoosh as an egg leaves the thrower (none: silent throws).
    const engine::AudioClip* eggThrowSound = nullptr;
    /// Asks the scene's play controller for the ammo crate (once per scene).
    std::function<void()> queueAmmoCrate;
    /// Tells the scene's play controller that an egg found no free place.
    std::function<void()> gameOver;
    /// A new throw may start.
    bool splatsEnabled = false;
    /// Whether the scene lets chickens throw now (none: always); a countdown says no.
    std::function<bool()> throwsAllowed;
    bool ammoCrateQueued = false;
    /// The crate is asked for when fewer free places than this remain (21 in development builds,
    /// unless a bot plays).
    int dropAmmoCrateWhenSplatsLeft = 4;
    /// Lay the positions out over this object's camera view (and again when its aspect changes).
    bool fitToCamera = false;

    void Start() override;
    void Update() override;

    /// Winds up `delay` ticks of 0.1 s while the thrower lives, throws, then rests 1 to 6 s.
    engine::Routine ThrowEggFromEnemyAfterDelay(engine::Ref<Enemy> e, int delay);
    /// Starts an egg at `throwPosition` flying to `splat`.
    void EggSplat(engine::Vector3 throwPosition, engine::GameObject& splat);
    /// Fades out every shown splat and frees its place at once (the screen wipe).
    void ClearSplatsFromScreen();
    /// Thins one splat out over a random part of a second, then removes the rest.
    engine::Routine FadeSplat(engine::GameObject& splat);

    /// Places the positions over the camera view: rows from the top, columns from the left.
    void LayoutGrid();

private:
    Enemy* FirstLiveEnemy() const;
    void MoveEggs();
    void ReleaseLandedEggs();
    void Land(Egg& egg);
    float laidOutAspect_ = 0.0f;
};

}  // namespace game
