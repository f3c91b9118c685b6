#pragma once
// Behaviour attached to a scene object. The engine calls, in order of a component's life:
// Awake (object created and active), OnEnable, Start (once, before its first Update),
// FixedUpdate / Update / LateUpdate each frame, OnGUI in the immediate-mode GUI pass,
// physics contact callbacks after each physics step, OnDisable, OnDestroy.
//
// Derive through ComponentOf<T> so that copies (Instantiate) and callback dispatch work:
//   class Spinner final : public ComponentOf<Spinner> { void Update() override; };
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class ObjectMap;

class Component {
public:
    /// Which callbacks a component's class actually overrides; the frame loop skips the rest.
    enum Callback : unsigned {
        kUpdate = 1u << 0,
        kFixedUpdate = 1u << 1,
        kLateUpdate = 1u << 2,
        kOnGUI = 1u << 3,
        kOnApplicationQuit = 1u << 4,
    };

    Component() = default;
    /// A copy carries the configured fields but none of the engine's bookkeeping.
    Component(const Component& other) : enabled_(other.enabled_), callbacks_(other.callbacks_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The program is about to end (the window closed, a quit signal, the game's own quit):
    /// keep what the player did on this screen. The save follows at once; nothing is drawn again.
    virtual void OnApplicationQuit() {}

    /// A deep copy for Instantiate; references into the copied hierarchy are fixed in RemapReferences.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// After a hierarchy was copied: point references at the copies (see ObjectMap).
    virtual void RemapReferences(const ObjectMap& /*map*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // Timed calls and routines, owned by this component and stopped when it is destroyed.
    void Invoke(std::string name, std::function<void()> fn, float delay);
    void InvokeRepeating(std::string name, std::function<void()> fn, float first, float every);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    /// Runs the routine to its first wait now; returns an id for StopCoroutine (0 if already done).
    int StartCoroutine(Routine routine);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    unsigned callbacks() const { return callbacks_; }
    /// A token that dies with this component (see Ref<T>).
    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

protected:
    void SetCallbacks(unsigned mask) { callbacks_ = mask; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Object;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    unsigned callbacks_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// CRTP base: gives a component its Clone and tells the engine which callbacks it has.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    ComponentOf() { Base::SetCallbacks(Base::callbacks() | Mask()); }
    ComponentOf(const ComponentOf&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

private:
    static constexpr unsigned Mask() {
        unsigned m = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) m |= Component::kUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>)
            m |= Component::kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>)
            m |= Component::kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::OnGUI), void (Component::*)()>) m |= Component::kOnGUI;
        if constexpr (!std::is_same_v<decltype(&Derived::OnApplicationQuit), void (Component::*)()>)
            m |= Component::kOnApplicationQuit;
        return m;
    }
};

/// A weak reference to a component or object: empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { Reset(target); }   // NOLINT: implicit on purpose, like a pointer
    Ref(T& target) { Reset(&target); }  // NOLINT
    void Reset(T* target) {
        ptr_ = target;
        alive_ = target ? std::weak_ptr<bool>(target->aliveToken()) : std::weak_ptr<bool>();
    }
    T* get() const {
        if (!ptr_) return nullptr;
        auto a = alive_.lock();
        return a && *a ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    /// The raw pointer even if the target is gone (for identity checks only).
    T* unchecked() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> alive_;
};

}  // namespace engine
