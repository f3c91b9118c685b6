/*
 * Runs one animation state machine and writes its current frame to the SpriteRenderer beside it.
 * Update passes game time to Step, which adds it to the state's clock, tries the transitions and
 * then picks the frame from that clock. Setters only record parameters, so a change takes effect
 * at the next Step. Enter is the shared way into a state for Play and for transitions, and it
 * restarts the clock.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// Resets data only and leaves the sprite as it is; the new machine's first picture appears at the
// next Awake, Step or Play.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    floats_.clear();
    bools_.clear();
    triggers_.clear();
    state_.clear();
    stateTime_ = 0;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        // Trigger parameters get no entry here, so they start unset: GetTrigger reads a missing
        // name as false.
        if (p.type == AnimatorParameterType::Float) floats_[p.name] = p.defaultFloat;
        if (p.type == AnimatorParameterType::Bool) bools_[p.name] = p.defaultBool;
    }
    // With no default named, the first state is taken; with no states either, the name stays empty
    // and Step does nothing.
    const std::string first = controller_->defaultState.empty() && !controller_->states.empty()
                                  ? controller_->states.front().name
                                  : controller_->defaultState;
    state_ = first;
}

void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }
void Animator::SetTrigger(const std::string& name) { triggers_[name] = true; }
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
bool Animator::GetTrigger(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = controller_ ? controller_->FindState(state_) : nullptr;
    const float len = s ? s->length() : 0;
    // A looping state's clock is not wrapped, so this grows past 1: 0.8 s into a 0.4 s state gives
    // 2. A state without length gives 0 instead of dividing by zero.
    return len > 0 ? stateTime_ / len : 0;
}

void Animator::Play(const std::string& stateName) {
    if (!controller_ || !controller_->FindState(stateName)) {
        Debug::Warning(fmt::format("Animator on {}: no state \"{}\"", gameObject().name, stateName));
        return;
    }
    Enter(stateName);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    switch (c.mode) {
        case AnimatorCondition::Mode::Greater: return GetFloat(c.parameter) > c.threshold;
        case AnimatorCondition::Mode::Less: return GetFloat(c.parameter) < c.threshold;
        case AnimatorCondition::Mode::If: return GetBool(c.parameter);
        case AnimatorCondition::Mode::IfNot: return !GetBool(c.parameter);
        case AnimatorCondition::Mode::Trigger: return GetTrigger(c.parameter);
    }
    return false;
}

bool Animator::TryTransitions() {
    for (const AnimatorTransition& t : controller_->transitions) {
        // A transition from any state is skipped while its target is already playing, otherwise it
        // would restart that state on every step. One that names its source may lead back to the
        // same state.
        const bool fromHere = t.from.empty() ? t.to != state_ : t.from == state_;
        if (!fromHere) continue;
        // An exit time of 0.5 on a 0.4 s state holds the transition back until 0.2 s have played.
        if (t.exitTime && normalizedTime() < *t.exitTime) continue;
        bool all = true;
        // An empty condition list leaves this true, so such a transition depends on its source and
        // exit time alone. List order is priority: the first transition that passes wins.
        for (const auto& c : t.conditions) all = all && Holds(c);
        if (!all) continue;
        // A transition uses up the triggers it tested, so one SetTrigger fires it once.
        for (const auto& c : t.conditions)
            if (c.mode == AnimatorCondition::Mode::Trigger) triggers_[c.parameter] = false;
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
    ApplyFrame();
}

void Animator::ApplyFrame() {
    const AnimatorState* s = controller_ ? controller_->FindState(state_) : nullptr;
    if (!s || s->frames.empty()) return;
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    if (!renderer) return;
    const auto n = static_cast<long>(s->frames.size());
    // For 4 frames at 10 per second, 0.65 s gives index 6: a looping state shows 6 % 4 = 2, a
    // one-shot state stays on its last frame, 3.
    long frame = static_cast<long>(std::floor(stateTime_ * s->frameRate));
    frame = s->loop ? frame % n : std::min(frame, n - 1);
    if (frame < 0) frame = 0;
    renderer->sprite = s->frames[static_cast<std::size_t>(frame)];
}

void Animator::Step(float dt) {
    if (!controller_ || state_.empty()) return;
    stateTime_ += dt;
    // At most one transition per step, as a frame shows one state.
    TryTransitions();
    // Needed when no transition fired, as the clock has moved on; after one, it repeats what Enter
    // has just drawn.
    ApplyFrame();
}

void Animator::Awake() { ApplyFrame(); }

void Animator::Update() {
    if (Time::deltaTime() > 0) Step(Time::deltaTime());
}

}  // namespace engine
