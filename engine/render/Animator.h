#pragma once
// Plays an AnimatorController on the SpriteRenderer of its object: float, bool and trigger
// parameters decide the transitions; the current state's frames set the sprite.
// Runs on game time, so it stands still while the game is paused.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Animator final : public ComponentOf<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    /// Replaces the machine; parameters reset to its defaults and it enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    /// Sets a trigger; it stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool GetTrigger(const std::string& name) const;

    const std::string& currentStateName() const { return state_; }
    /// Time in the current state as a fraction of its length (1 = one full pass).
    float normalizedTime() const;
    /// Jumps to a state by name (unknown names are ignored with a warning).
    void Play(const std::string& stateName);
    /// Advances the machine by dt seconds (Update does this with the frame's game time).
    void Step(float dt);

    void Awake() override;
    void Update() override;

private:
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransitions();
    void Enter(const std::string& state);
    void ApplyFrame();

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::string state_;
    float stateTime_ = 0;
};

}  // namespace engine
