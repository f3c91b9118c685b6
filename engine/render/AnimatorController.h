#pragma once
// The data of an animation state machine: parameters, states of sprite frames, and the
// transitions between them. Built in code (the game makes its machines from enemies.json);
// shared by every Animator that plays it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { Greater, Less, If, IfNot, Trigger };
    std::string parameter;
    Mode mode = Mode::Trigger;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::vector<SpriteRef> frames;
    float frameRate = 10;
    bool loop = true;
    /// Seconds one pass through the frames takes.
    float length() const;
};

struct AnimatorTransition {
    /// The state it leaves; empty means any state (except the target itself).
    std::string from;
    std::string to;
    /// Every condition must hold.
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the state has played this fraction of its length.
    std::optional<float> exitTime;
};

class AnimatorController final {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// The state the machine starts in; the first state when empty.
    std::string defaultState;

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace engine
