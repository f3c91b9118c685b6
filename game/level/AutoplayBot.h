#pragma once
// Plays a level by itself through the same input a player gives: it picks three weapons on the
// weapon choice screen, presses start, moves the pointer and clicks at chickens (hitting with
// the configured probability, otherwise clicking beside them on purpose), switches weapon when
// the current one is empty, fires the screen wipe when splats pile up and shoots the crate.
// When the result shows it prints one JSON line and asks the engine to quit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class HeadlessInput;
}  // namespace engine

namespace game {

class LevelManager;

class AutoplayBot final : public engine::ComponentOf<AutoplayBot> {
public:
    /// Chance 0..1 that a shot is aimed at a live chicken; below 0 no bot is added to the scene.
    static float accuracy;
    /// Weapons picked on the weapon choice screen, in order (indices 0..7).
    int picks[3] = {2, 1, 5};
    /// Seconds of game time between two decisions (a player's reaction time).
    float thinkInterval = 0.3f;
    /// Fire the wipe when this many splats cover the screen.
    int wipeAtSplats = 10;

    void Start() override;
    void Update() override;

    /// The result line: {"level":..,"levelScore":..,"shots":..,"accuracy":..,"gameTimer":..,"totalScore":..,"eggs":..}
    std::string ResultJson() const;

private:
    enum class Phase { Choosing, Starting, Playing, Done };
    void Choose(engine::HeadlessInput& in);
    void Play(engine::HeadlessInput& in);
    bool ClickObject(engine::HeadlessInput& in, const engine::GameObject* go);
    bool AimAtCrate(engine::HeadlessInput& in);
    bool AimAtEnemy(engine::HeadlessInput& in, bool hit);
    int SplatsShown() const;
    bool WipeHasAmmo() const;

    LevelManager* lm_ = nullptr;
    Phase phase_ = Phase::Choosing;
    int picked_ = 0;
    float nextAction_ = 0;
    int pendingSwitches_ = 0;
};

}  // namespace game
