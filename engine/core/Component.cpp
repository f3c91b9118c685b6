/*
 * Handles a component's enabling and passes its timed calls and routines to the current Scheduler,
 * with itself as owner where one is needed. With no current scheduler, requests are dropped,
 * IsInvoking is false and StartCoroutine returns 0.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

// Clearing the shared flag empties each Ref, even while someone else still holds a copy of the
// token.
Component::~Component() { *alive_ = false; }

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, but callbacks wait: none run while the scene is building, on an
    // inactive object or before Awake.
    if (!owner_ || owner_->scene().isBuilding() || !owner_->activeInHierarchy() || !awoken_) return;
    if (on) {
        OnEnable();
        // Start is queued only if it has not run, so enabling again later does not repeat it.
        if (!started_) owner_->scene().QueueStart(*this);
    } else {
        OnDisable();
    }
}

void Component::Invoke(std::string name, std::function<void()> fn, float delay) {
    if (auto* s = Scheduler::current()) s->Invoke(*this, std::move(name), std::move(fn), delay);
}
void Component::InvokeRepeating(std::string name, std::function<void()> fn, float first, float every) {
    if (auto* s = Scheduler::current()) s->InvokeRepeating(*this, std::move(name), std::move(fn), first, every);
}
void Component::CancelInvoke(const std::string& name) {
    if (auto* s = Scheduler::current()) s->CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
    if (auto* s = Scheduler::current()) s->CancelAllInvokes(*this);
}
bool Component::IsInvoking(const std::string& name) const {
    auto* s = Scheduler::current();
    return s && s->IsInvoking(*this, name);
}
int Component::StartCoroutine(Routine routine) {
    auto* s = Scheduler::current();
    return s ? s->Start(*this, std::move(routine)) : 0;
}
void Component::StopCoroutine(int id) {
    if (auto* s = Scheduler::current()) s->Stop(id);
}
void Component::StopAllCoroutines() {
    if (auto* s = Scheduler::current()) s->StopAll(*this);
}

}  // namespace engine
