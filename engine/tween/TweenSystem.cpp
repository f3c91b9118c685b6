#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Fadeable.h"

namespace engine {
namespace {

void Apply(TweenState& t, GameObject& go, float eased) {
    const Vector3 v = t.from + (t.to - t.from) * eased;  // unclamped: OutBack overshoots
    switch (t.kind) {
        case TweenState::Kind::Move: go.transform().SetPosition(v); break;
        case TweenState::Kind::Rotate: go.transform().SetLocalEulerAngles(v); break;
        case TweenState::Kind::Scale: go.transform().SetLocalScale(v); break;
        case TweenState::Kind::Fade:
            for (Fadeable* f : go.GetComponents<Fadeable>()) f->SetAlpha(v.x);
            break;
        case TweenState::Kind::Value:
            if (t.setter) t.setter(v.x);
            break;
    }
}

/// Legs a tween plays in all: a ping-pong cycle is two legs; -1 is endless.
int TotalLegs(const TweenState& t) {
    if (t.loop == LoopType::None) return 1;
    if (t.loops < 0) return -1;
    // A loop count of 0 still plays one cycle; 3 ping-pong cycles make 6 legs.
    const int cycles = std::max(1, t.loops);
    return t.loop == LoopType::PingPong ? 2 * cycles : cycles;
}

void Complete(TweenState& t) {
    // Set before the callback runs, so the callback already sees this tween as over.
    t.finished = true;
    if (auto fn = std::move(t.onComplete)) fn();
}

/// Advances one tween; true once it has ended.
bool Step(TweenState& t, float dt) {
    GameObject* go = t.target.get();
    if (!go || go->isDestroyed()) return true;  // its object went: end without a word
    if (t.delay > 0) {
        t.delay -= dt;
        if (t.delay > 0) return false;
        // The part of the frame beyond the delay goes into the motion: delay 0.1 and dt 0.25 leave
        // 0.15.
        dt = -t.delay;
        t.delay = 0;
    }
    const int total = TotalLegs(t);
    // Ends at once, endless loops included, and keeps the divisions below from dividing by zero.
    if (t.duration <= 0) {
        Apply(t, *go, t.loop == LoopType::PingPong ? 0.0f : 1.0f);
        Complete(t);
        return true;
    }
    t.elapsed += dt;
    if (t.elapsed >= t.duration) {
        // A long frame can finish several legs. The cap keeps the float within int range for the
        // cast.
        const int legs = static_cast<int>(std::min(1e6f, std::floor(t.elapsed / t.duration)));
        if (total >= 0 && t.legsDone + legs >= total) {
            // A ping-pong ends back where it started; the others at their target.
            Apply(t, *go, t.loop == LoopType::PingPong ? 0.0f : 1.0f);
            Complete(t);
            return true;
        }
        // Endless tweens keep only the parity, enough to know the direction, so the count can't
        // overflow.
        t.legsDone = total < 0 ? (t.legsDone + legs) % 2 : t.legsDone + legs;
        t.elapsed = std::fmod(t.elapsed, t.duration);
    }
    float progress = t.elapsed / t.duration;
    // Odd legs run backwards: at duration 1, an elapsed 1.2 leaves 0.2 on leg 1, so progress is
    // 0.8.
    if (t.loop == LoopType::PingPong && t.legsDone % 2 == 1) progress = 1 - progress;
    Apply(t, *go, EaseValue(t.ease, progress));
    return false;
}

}  // namespace

TweenSystem* TweenSystem::Get() {
    Engine* engine = Engine::TryInstance();
    if (!engine) return nullptr;
    if (auto* s = engine->GetSystem<TweenSystem>()) return s;
    // Created on first use if the engine has none yet.
    return &engine->AddSystem(std::make_unique<TweenSystem>());
}

std::shared_ptr<TweenState> TweenSystem::Start(TweenState state) {
    GameObject* go = state.target.get();
    // Value tweens are exempt, so one owner can run several side by side.
    if (state.kind != TweenState::Kind::Value)
        for (auto& t : tweens_)
            if (!t->finished && t->kind == state.kind && t->target.get() == go) t->finished = true;
    auto s = std::make_shared<TweenState>(std::move(state));
    tweens_.push_back(s);
    return s;
}

void TweenSystem::Kill(const GameObject& go) {
    for (auto& t : tweens_)
        if (t->target.get() == &go) t->finished = true;
}

void TweenSystem::KillAll() {
    for (auto& t : tweens_) t->finished = true;
}

bool TweenSystem::IsTweening(const GameObject& go) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->finished && t->target.get() == &go; });
}

void TweenSystem::Advance(float dt) {
    // Completion callbacks may start tweens: those join the end and move from the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The shared_ptr is copied because a callback may start a tween, and the growing vector
        // could move its elements.
        std::shared_ptr<TweenState> t = tweens_[i];
        if (!t->finished && Step(*t, dt)) t->finished = true;
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

void TweenSystem::LateFrame() {
    const float dt = Time::deltaTime();
    if (dt > 0)
        Advance(dt);
    else
        std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

}  // namespace engine
