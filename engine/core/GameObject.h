#pragma once
// A scene object: a name, a tag, an active flag, a transform and its components.
// Objects are created and owned by a Scene (Scene::CreateObject, Object::Instantiate).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    /// Active itself and all its parents. Cached: every frame pass asks it of every object.
    bool activeInHierarchy() const;
    /// Changes whenever an object anywhere is activated, deactivated, re-parented or destroyed,
    /// which is what invalidates activeInHierarchy and lists of objects kept across frames.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }
    /// Engine side: the hierarchy changed shape (Transform and Scene call it).
    static void HierarchyChanged() { ++hierarchyVersion_; }
    void SetActive(bool on);
    bool isDestroyed() const { return destroyed_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component. While a scene is being built, Awake waits until the builder is done
    /// (so the builder can configure fields first); otherwise it runs now if the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Child object by a path of names under this object ("Score/Egg1").
    GameObject* Find(std::string_view path) const;
    /// A token that dies with this object (see Ref<T>).
    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

private:
    friend class Scene;
    friend class Object;
    void Attach(std::unique_ptr<Component> c);
    void Activate(bool wasActive);
    void Deactivate();
    void AwakeComponents();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeCheckedAt_ = 0;  // hierarchyVersion_ when activeInHierarchy_ was found
    static inline std::uint64_t hierarchyVersion_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Maps objects of a copied hierarchy to their copies, for Component::RemapReferences.
class ObjectMap final {
public:
    void Add(const GameObject* original, GameObject* copy) { pairs_.push_back({original, copy}); }
    /// The copy of an object inside the copied hierarchy; objects outside it map to themselves.
    GameObject* Map(GameObject* original) const;
    /// The matching component on the copy (same type and position among the object's components).
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        GameObject& from = original->gameObject();
        GameObject* to = Map(&from);
        if (to == &from) return original;
        const auto& a = from.components();
        for (std::size_t i = 0; i < a.size() && i < to->components().size(); ++i)
            if (a[i].get() == original) return dynamic_cast<T*>(to->components()[i].get());
        return nullptr;
    }
    template <class T>
    void Remap(T*& p) const {
        p = Map(p);
    }
    template <class T>
    void Remap(Ref<T>& r) const {
        r.Reset(Map(r.get()));
    }

private:
    std::vector<std::pair<const GameObject*, GameObject*>> pairs_;
};

/// Creating and destroying objects at run time.
class Object final {
public:
    /// Deep-copies an object with its children and components into the active scene.
    /// The copy is active exactly when the original is active itself.
    static GameObject& Instantiate(const GameObject& original, Vector3 position, Vector3 eulerAngles,
                                   Transform* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original);
    /// Removes the object (with its children) at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(GameObject* object) {
        if (object) Destroy(*object);
    }
    /// Removes one component at the end of the frame.
    static void Destroy(Component& component);
    /// Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

private:
    static GameObject& CopyHierarchy(Scene& scene, const GameObject& original, Transform* parent, ObjectMap& map,
                                     std::vector<GameObject*>& created);
};

}  // namespace engine
