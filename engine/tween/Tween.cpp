/*
 * Translates each public call into a TweenState with a start and an end vector, then hands it to
 * the TweenSystem, which does the moving. The start is read from the object at the time of the
 * call. Fades and plain values travel in the x component, so one record type serves every kind.
 * Stopping and querying go straight to the system when there is one.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Builds the record and starts it. Without a system it warns and returns an empty handle, on which
// chained calls such as OnComplete do nothing.
TweenHandle Begin(TweenState::Kind kind, GameObject& go, Vector3 from, Vector3 to, float seconds, Ease ease,
                  LoopType loop, int loops, std::function<void(float)> setter = {}) {
    TweenSystem* sys = TweenSystem::Get();
    if (!sys) {
        Debug::Warning(fmt::format("Tween on {} ignored: the engine is not running", go.name));
        return {};
    }
    TweenState s;
    s.kind = kind;
    // Held as a Ref so that the system can check whether the object is still there before each
    // step.
    s.target = Ref<GameObject>(go);
    s.from = from;
    s.to = to;
    s.duration = seconds;
    s.ease = ease;
    s.loop = loop;
    s.loops = loops;
    s.setter = std::move(setter);
    return TweenHandle(sys->Start(std::move(s)));
}

// The first fadeable component speaks for the whole object; without one the fade starts from 1.
float CurrentAlpha(const GameObject& go) {
    auto fades = go.GetComponents<Fadeable>();
    return fades.empty() ? 1.0f : fades.front()->alpha();
}

}  // namespace

TweenHandle Tween::RotateTo(GameObject& go, Vector3 euler, float seconds, Ease ease, LoopType loop, int loops) {
    return Begin(TweenState::Kind::Rotate, go, go.transform().localEulerAngles(), euler, seconds, ease, loop, loops);
}

TweenHandle Tween::RotateBy(GameObject& go, Vector3 delta, float seconds, Ease ease, LoopType loop, int loops) {
    const Vector3 from = go.transform().localEulerAngles();
    // The sum is not wrapped to 360: from 350 a delta of 90 aims at 440, so the turn runs forward
    // by 90 instead of back to 80.
    return Begin(TweenState::Kind::Rotate, go, from, from + delta, seconds, ease, loop, loops);
}

TweenHandle Tween::MoveTo(GameObject& go, Vector3 position, float seconds, Ease ease, LoopType loop, int loops) {
    return Begin(TweenState::Kind::Move, go, go.transform().position(), position, seconds, ease, loop, loops);
}

TweenHandle Tween::MoveBy(GameObject& go, Vector3 offset, float seconds, Ease ease, LoopType loop, int loops) {
    const Vector3 from = go.transform().position();
    // The offset is added once, here, so a looping tween repeats the same path and doesn't drift
    // further each cycle.
    return Begin(TweenState::Kind::Move, go, from, from + offset, seconds, ease, loop, loops);
}

TweenHandle Tween::ScaleTo(GameObject& go, Vector3 scale, float seconds, Ease ease, LoopType loop, int loops) {
    return Begin(TweenState::Kind::Scale, go, go.transform().localScale(), scale, seconds, ease, loop, loops);
}

TweenHandle Tween::FadeTo(GameObject& go, float alpha, float seconds, Ease ease, LoopType loop, int loops) {
    return Begin(TweenState::Kind::Fade, go, {CurrentAlpha(go), 0, 0}, {alpha, 0, 0}, seconds, ease, loop, loops);
}

TweenHandle Tween::Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> setter,
                         Ease ease, LoopType loop, int loops) {
    return Begin(TweenState::Kind::Value, owner, {from, 0, 0}, {to, 0, 0}, seconds, ease, loop, loops,
                 std::move(setter));
}

void Tween::Kill(GameObject& go) {
    // With no running engine there are no tweens to stop, so a null system is simply skipped.
    if (auto* sys = TweenSystem::Get()) sys->Kill(go);
}

void Tween::KillAll() {
    if (auto* sys = TweenSystem::Get()) sys->KillAll();
}

bool Tween::IsTweening(const GameObject& go) {
    auto* sys = TweenSystem::Get();
    return sys && sys->IsTweening(go);
}

}  // namespace engine
