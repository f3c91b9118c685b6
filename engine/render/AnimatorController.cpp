/*
 * Gives the length of a state and looks up states and parameters by name, with the first match
 * winning and null for an unknown name.
 */
#include "engine/render/AnimatorController.h"

namespace engine {

float AnimatorState::length() const {
    // Guards the division; 8 frames at 10 per second last 0.8 s.
    if (frames.empty() || frameRate <= 0) return 0;
    return static_cast<float>(frames.size()) / frameRate;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
