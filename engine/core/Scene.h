#pragma once
// The objects of one loaded scene, and the frame passes over them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene final {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    /// Creates an (active) object, optionally under a parent.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Creates an inactive object: a template to copy with Object::Instantiate.
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// True while a scene builder runs: Awake waits until it returns.
    bool isBuilding() const { return building_; }

    // Engine side: the frame passes, in the order the engine calls them.
    void BeginBuild() { building_ = true; }
    /// Ends the build: Awake and OnEnable for every active object, in creation order.
    void EndBuild();
    void RunStarts();
    void RunPass(unsigned callback);
    /// Applies Destroy requests made this frame (OnDestroy, then removal).
    void FlushDestroyed();
    /// Destroys every object that is not kept across loads (scene unload).
    void DestroyAll();
    /// Moves objects marked to survive scene loads into another scene.
    void MoveKeptObjectsTo(Scene& target);

    void QueueStart(Component& c) { pendingStart_.push_back(&c); }
    void QueueDestroy(GameObject& o);
    void QueueDestroy(Component& c);
    void MarkKept(GameObject& o);

private:
    friend class Object;
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    void DestroyNow(GameObject& o);

    std::string name_;
    int buildIndex_;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<GameObject*> kept_;
};

}  // namespace engine
