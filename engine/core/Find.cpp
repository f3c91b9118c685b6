/*
 * Searches the persistent scene and then the active one, in each scene's object order, so a kept
 * object wins over a match in the active scene. The single-object lookups share FirstWhere, which
 * skips destroyed objects and leaves any test for activity to its predicate. A miss gives nullptr
 * or an empty vector.
 */
#include "engine/core/Find.h"

namespace engine {
namespace {
template <class F>
GameObject* FirstWhere(F&& pred) {
    for (Scene* scene : {&SceneManager::persistentScene(), &SceneManager::activeScene()})
        for (auto& o : scene->objects())
            if (!o->isDestroyed() && pred(*o)) return o.get();
    return nullptr;
}
}  // namespace

GameObject* FindWithTag(std::string_view tag) {
    return FirstWhere([&](GameObject& o) { return o.tag == tag && o.activeInHierarchy(); });
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : {&SceneManager::persistentScene(), &SceneManager::activeScene()})
        for (auto& o : scene->objects())
            if (!o->isDestroyed() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

GameObject* FindGameObject(std::string_view nameOrPath) {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos)
        return FirstWhere([&](GameObject& o) { return o.name == nameOrPath && o.activeInHierarchy(); });
    const std::string_view rootName = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    // For "Canvas/Panel/Title" this looks for "Panel/Title" below a root named "Canvas". The hit
    // is kept in found because FirstWhere itself would return the root. A root without an active
    // hit does not end the search, since another root may share its name.
    FirstWhere([&](GameObject& o) {
        if (o.transform().parent() || o.name != rootName) return false;
        GameObject* hit = o.Find(nameOrPath.substr(slash + 1));
        if (hit && hit->activeInHierarchy()) found = hit;
        return found != nullptr;
    });
    return found;
}

GameObject* FindGameObjectIncludingInactive(std::string_view name) {
    return FirstWhere([&](GameObject& o) { return o.name == name; });
}

}  // namespace engine
