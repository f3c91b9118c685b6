/*
 * Owns a scene's objects and drives their components from Awake to OnDestroy. EndBuild wakes what
 * a builder created and queues its Start calls, RunStarts makes them, and RunPass then reaches
 * only started components. Destroy requests set a flag that the passes skip at once, while the
 * memory goes later in FlushDestroyed. The queues hold raw pointers into objects_, so the order of
 * steps matters whenever objects are freed or moved.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Scheduler.h"

namespace engine {

Scene::~Scene() {
    // Children hold pointers to parents: unlink everything before the objects go.
    for (auto& o : objects_) o->transform().SetParent(nullptr, false);
}

// The returned reference stays valid when objects_ grows, because the vector moves the owning
// pointers and not the objects.
GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
    return *objects_.back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    GameObject& o = Adopt(std::make_unique<GameObject>(*this, std::move(name)));
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

GameObject& Scene::CreateTemplate(std::string name, Transform* parent) {
    GameObject& o = CreateObject(std::move(name), parent);
    o.SetActive(false);
    return o;
}

void Scene::EndBuild() {
    building_ = false;
    // Objects created by Awake join the end of the list and are woken by their creator.
    const std::size_t count = objects_.size();
    // Indexes are used because Awake may append to objects_, which would invalidate iterators.
    // This loop finishes before the next begins, so each Awake here precedes the first OnEnable
    // below.
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (!o.destroyed_ && o.activeInHierarchy()) o.AwakeComponents();
    }
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        // Checked again because an Awake above may have destroyed or deactivated the object.
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.awoken_ && c.enabled_ && !c.destroyed_ && !c.started_) {
                c.OnEnable();
                QueueStart(c);
            }
        }
    }
}

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> pending;
    // Swapping the queue out lets Start queue further components without disturbing this loop;
    // those wait for the next RunStarts.
    pending.swap(pendingStart_);
    for (Component* c : pending) {
        // A component can be queued more than once, and started_ makes the later entries harmless.
        if (c->started_ || c->destroyed_ || c->owner_->destroyed_) continue;
        if (!c->enabled_ || !c->owner_->activeInHierarchy()) continue;  // re-queued when enabled
        c->started_ = true;
        c->Start();
    }
}

// Pass one flag per call: the switch compares the whole value, so a combination would not select
// each of its callbacks. The count is taken up front, so objects created during the pass are first
// visited in the next one.
void Scene::RunPass(unsigned callback) {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.active_ || !o.activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (!(c.callbacks_ & callback) || !c.started_ || !c.enabled_ || c.destroyed_) continue;
            switch (callback) {
                case Component::kUpdate: c.Update(); break;
                case Component::kFixedUpdate: c.FixedUpdate(); break;
                case Component::kLateUpdate: c.LateUpdate(); break;
                case Component::kOnGUI: c.OnGUI(); break;
                case Component::kOnApplicationQuit: c.OnApplicationQuit(); break;
                default: break;
            }
            // A callback may destroy or deactivate its own object, and the remaining components
            // must then be skipped.
            if (o.destroyed_ || !o.activeInHierarchy()) break;
        }
    }
}

// Marks the whole subtree, so descendants go with their parent. The flag also guards against
// double entry: a second request returns before it can queue the object again.
void Scene::QueueDestroy(GameObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    destroyQueue_.push_back(&o);
    for (Transform* child : o.transform().children()) QueueDestroy(child->gameObject());
}

void Scene::QueueDestroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    componentDestroyQueue_.push_back(&c);
}

// DestroyAll looks up the root of each object in this list, so an entry protects a tree only if it
// is that tree's root.
void Scene::MarkKept(GameObject& o) {
    if (std::find(kept_.begin(), kept_.end(), &o) == kept_.end()) kept_.push_back(&o);
}

void Scene::DestroyNow(GameObject& o) {
    auto* scheduler = Scheduler::current();
    for (auto& c : o.components_) {
        if (c->awoken_) c->OnDestroy();
        // Done after OnDestroy, so calls or routines that it schedules for this component are
        // dropped too.
        if (scheduler) {
            scheduler->StopAll(*c);
            scheduler->CancelAllInvokes(*c);
        }
    }
}

void Scene::FlushDestroyed() {
    if (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) GameObject::HierarchyChanged();
    if (!componentDestroyQueue_.empty()) {
        std::vector<Component*> queue;
        queue.swap(componentDestroyQueue_);
        auto* scheduler = Scheduler::current();
        for (Component* c : queue) {
            if (c->owner_->destroyed_) continue;  // goes with its object below
            if (c->awoken_) c->OnDestroy();
            if (scheduler) {
                scheduler->StopAll(*c);
                scheduler->CancelAllInvokes(*c);
            }
            std::erase_if(c->owner_->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    }
    if (destroyQueue_.empty()) return;
    std::vector<GameObject*> queue;
    queue.swap(destroyQueue_);
    // The OnDestroy calls for the queue run before any unlinking, so a callback still finds the
    // hierarchy in place.
    for (GameObject* o : queue) DestroyNow(*o);
    // Both filters read destroyed_ through raw pointers, so they must run before objects_ frees
    // the objects.
    std::erase_if(pendingStart_, [](Component* c) { return c->owner_->destroyed_; });
    std::erase_if(kept_, [](GameObject* o) { return o->destroyed_; });
    for (GameObject* o : queue) {
        o->transform().SetParent(nullptr, false);
        while (!o->transform().children().empty()) o->transform().children().back()->SetParent(nullptr, false);
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Scene::DestroyAll() {
    for (auto& o : objects_) {
        // The root decides, so a child of a kept root survives without an entry of its own.
        const bool kept = std::find(kept_.begin(), kept_.end(), &o->transform().root().gameObject()) != kept_.end();
        // An object already flagged is already in destroyQueue_; adding it again would run its
        // OnDestroy twice.
        if (!kept && !o->destroyed_) {
            o->destroyed_ = true;
            destroyQueue_.push_back(o.get());
        }
    }
    FlushDestroyed();
}

// Hands kept trees to the target along with their pending Start calls. The kept marks are cleared
// here and not copied to the target's list.
void Scene::MoveKeptObjectsTo(Scene& target) {
    if (kept_.empty()) return;
    std::vector<GameObject*> roots;
    roots.swap(kept_);
    for (GameObject* root : roots) {
        // The root and every descendant change hands, keeping their order.
        for (auto it = objects_.begin(); it != objects_.end();) {
            GameObject* o = it->get();
            // IsChildOf is also true for the object itself, so this test moves the root too.
            if (o->transform().IsChildOf(root->transform())) {
                o->scene_ = &target;
                target.objects_.push_back(std::move(*it));
                it = objects_.erase(it);
            } else {
                ++it;
            }
        }
        // Copy first, then erase: both steps pick entries by the owner's new scene, and erasing
        // first would lose the Start calls.
        for (Component* c : pendingStart_)
            if (c->owner_->scene_ == &target) target.pendingStart_.push_back(c);
        std::erase_if(pendingStart_, [&](Component* c) { return c->owner_->scene_ == &target; });
    }
}

}  // namespace engine
