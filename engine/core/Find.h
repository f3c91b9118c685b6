#pragma once
// Lookups over every loaded scene (the active one and the objects kept across loads).
// Destroyed objects and, unless asked, inactive ones are skipped.
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
/// An active object by name, or by a path of names from a root object ("Canvas/Panel/Title").
GameObject* FindGameObject(std::string_view nameOrPath);
/// Any object (active or not) by name.
GameObject* FindGameObjectIncludingInactive(std::string_view name);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : {&SceneManager::persistentScene(), &SceneManager::activeScene()})
        for (auto& o : scene->objects()) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : {&SceneManager::persistentScene(), &SceneManager::activeScene()})
        for (auto& o : scene->objects()) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
    return nullptr;
}

}  // namespace engine
