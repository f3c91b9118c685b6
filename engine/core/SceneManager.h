#pragma once
// Scenes by name: builders register under a scene name; loads happen at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

/// Progress of a background scene load.
struct AsyncOperation {
    float progress = 0;  // 0 .. 1
    bool isDone = false;
    /// While false the load stops at 0.9 and waits.
    bool allowSceneActivation = true;
};

class SceneManager final {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Registers a scene; its build index is the order of registration.
    static void Register(std::string name, Builder builder);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> SceneNames();

    /// Replaces the active scene at the end of this frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    /// Loads over a few frames, reporting progress; the switch still happens at a frame's end.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void ReloadActiveScene();

    static Scene& activeScene();
    /// Objects kept across loads live here.
    static Scene& persistentScene();
    static const std::string& activeSceneName();
    static int activeSceneBuildIndex();
    static bool loadPending();

    static SceneManager* current();

    /// Called with the new scene's name each time a scene is about to be built: the old scene
    /// is gone by then (its components read as destroyed) and nothing of the new one exists yet.
    static Event<const std::string&>& sceneChanging();

    // Engine side.
    /// Advances a background load by one frame.
    void TickAsync();
    /// Applies a pending load (called at the end of a frame). Returns true if a scene was loaded.
    bool ApplyPending();
    /// Builds a scene now (start-up and tests).
    void LoadNow(const std::string& name);
    void Shutdown();
    /// Ends every scene, the kept objects too, leaving the manager as a fresh start finds it.
    void Restart();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    const Entry* FindEntry(const std::string& name) const;

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pending_;
    bool hasPending_ = false;
    std::shared_ptr<AsyncOperation> async_;
    std::string asyncScene_;
    Event<const std::string&> sceneChanging_;
};

}  // namespace engine
