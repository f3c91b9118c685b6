/*
 * Carries objects and their components through waking, enabling, disabling and copying. SetActive,
 * Attach and Instantiate lead to the same sequence: Awake once, then OnEnable, then a place in the
 * scene's Start queue. Nothing wakes while the scene is being built. Whether an object counts as
 * active depends on its parents too, and that answer is cached against a global version number
 * that must go up whenever the hierarchy changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene), transform_(*this) {}

// Holders of the token share the flag, so it outlives the object and they can still read that it
// is gone.
GameObject::~GameObject() { *alive_ = false; }

bool GameObject::activeInHierarchy() const {
    // The version starts at 1 and the stamp at 0, so the first call always computes. A stale entry
    // asks its parent, which refreshes its own cache on the way up.
    if (activeCheckedAt_ != hierarchyVersion_) {
        const Transform* parent = transform_.parent();
        activeInHierarchy_ = active_ && (!parent || parent->gameObject().activeInHierarchy());
        activeCheckedAt_ = hierarchyVersion_;
    }
    return activeInHierarchy_;
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    const bool wasActive = activeInHierarchy();
    // Runs before the flag changes, so the object still reads as active during OnDisable. Under an
    // inactive parent wasActive is false, and only the flag changes.
    if (!on && wasActive) Deactivate();
    active_ = on;
    // Must come before the check below, which would otherwise return the cached answer from before
    // the change.
    HierarchyChanged();
    if (on && !wasActive && activeInHierarchy()) Activate(false);
}

// Awake (first time), OnEnable and Start queueing for this object and the descendants
// that became active with it.
void GameObject::Activate(bool) {
    if (scene_->isBuilding() || destroyed_) return;
    AwakeComponents();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enabled_ && !c.destroyed_) {
            c.OnEnable();
            if (!c.started_) scene_->QueueStart(c);
        }
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject& child = transform_.children()[i]->gameObject();
        // A child switched off itself stays asleep with everything below it until its own
        // SetActive(true).
        if (child.active_) child.Activate(false);
    }
}

void GameObject::Deactivate() {
    // Descendants are disabled before this object's own components; those already switched off are
    // passed over, so they get no second OnDisable.
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject& child = transform_.children()[i]->gameObject();
        if (child.active_) child.Deactivate();
    }
    if (scene_->isBuilding()) return;
    for (auto& c : components_)
        if (c->awoken_ && c->enabled_ && !c->destroyed_) c->OnDisable();
    // Routines end when their object is deactivated; timed calls carry on.
    if (auto* s = Scheduler::current()) s->StopAllOf(*this);
}

void GameObject::AwakeComponents() {
    // Goes by index because Awake may add components and so move the vector's storage. The awoken_
    // flag is set before the call, and a component that Attach has already woken is skipped.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.awoken_ && !c.destroyed_) {
            c.awoken_ = true;
            c.Awake();
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set first so that Awake can already reach its object.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_->isBuilding() || destroyed_ || !activeInHierarchy()) return;
    ref.awoken_ = true;
    ref.Awake();
    // Checked after Awake, which may have disabled or destroyed the component.
    if (ref.enabled_ && !ref.destroyed_) {
        ref.OnEnable();
        scene_->QueueStart(ref);
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

GameObject* ObjectMap::Map(GameObject* original) const {
    for (auto& [from, to] : pairs_)
        if (from == original) return to;
    // Null is returned unchanged too, as it matches no pair.
    return original;
}

GameObject& Object::Instantiate(const GameObject& original, Vector3 position, Vector3 eulerAngles, Transform* parent) {
    Scene& scene = SceneManager::activeScene();
    ObjectMap map;
    std::vector<GameObject*> created;
    GameObject& copy = CopyHierarchy(scene, original, nullptr, map, created);
    // Remapping waits until the whole hierarchy is copied, since a component may refer to an
    // object that is created after its own.
    for (GameObject* o : created)
        for (auto& c : o->components_) c->RemapReferences(map);
    if (parent) copy.transform_.SetParent(parent, false);
    copy.transform_.SetPosition(position);
    copy.transform_.SetEulerAngles(eulerAngles);
    if (!scene.isBuilding() && copy.activeInHierarchy()) {
        // Awake for the whole copy first (creation order), then OnEnable and Start queueing.
        for (GameObject* o : created)
            if (o->activeInHierarchy()) o->AwakeComponents();
        // The components are awake by now, so this call adds only OnEnable and the Start queueing,
        // parents before children.
        copy.Activate(false);
    }
    return copy;
}

GameObject& Object::Instantiate(const GameObject& original) {
    return Instantiate(original, original.transform().position(), original.transform().eulerAngles());
}

GameObject& Object::CopyHierarchy(Scene& scene, const GameObject& original, Transform* parent, ObjectMap& map,
                                  std::vector<GameObject*>& created) {
    GameObject& copy = scene.CreateObject(original.name, parent);
    copy.tag = original.tag;
    copy.layer = original.layer;
    // Set while the copy has no components yet, so switching it off calls no OnDisable.
    copy.SetActive(original.activeSelf());
    copy.transform().SetLocalPosition(original.transform().localPosition());
    copy.transform().SetLocalEulerAngles(original.transform().localEulerAngles());
    copy.transform().SetLocalScale(original.transform().localScale());
    map.Add(&original, &copy);
    created.push_back(&copy);
    for (auto& c : original.components()) {
        if (c->isDestroyed()) continue;
        // Attach without Awake: the copy wakes as a whole once every reference is remapped.
        copy.components_.push_back(c->Clone());
        copy.components_.back()->owner_ = &copy;
    }
    // Each parent is recorded before its children, which gives the creation order that Instantiate
    // wakes them in.
    for (Transform* child : original.transform().children())
        CopyHierarchy(scene, child->gameObject(), &copy.transform(), map, created);
    return copy;
}

void Object::Destroy(GameObject& object) { object.scene().QueueDestroy(object); }
void Object::Destroy(Component& component) { component.gameObject().scene().QueueDestroy(component); }

void Object::DontDestroyOnLoad(GameObject& object) {
    // A child is refused with a warning and stays where it is.
    if (object.transform().parent()) {
        Debug::Warning(fmt::format("DontDestroyOnLoad only works for root objects ({})", object.name));
        return;
    }
    object.scene().MarkKept(object);
}

}  // namespace engine
