/*
 * Keeps the registered scene builders and swaps the active scene between frames. LoadScene only
 * notes a name and TickAsync notes one after a few steps; ApplyPending then hands it to LoadNow,
 * which tears down the old scene and builds the new one. Kept objects move to a persistent scene
 * that loads leave alone. The static functions reach the one manager through instance, so it must
 * be constructed before they are used.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
SceneManager* instance = nullptr;
SceneManager& Get() {
    if (!instance) Debug::Fatal("SceneManager used before the engine was created");
    return *instance;
}
}  // namespace

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)), active_(std::make_unique<Scene>("", -1)) {
    instance = this;
}

SceneManager::~SceneManager() {
    // Runs while instance is still set, so an OnDestroy can still reach the manager.
    Shutdown();
    // A manager created later may have taken the pointer over, and it must keep it.
    if (instance == this) instance = nullptr;
}

SceneManager* SceneManager::current() { return instance; }

Event<const std::string&>& SceneManager::sceneChanging() { return Get().sceneChanging_; }

void SceneManager::Register(std::string name, Builder builder) {
    auto& self = Get();
    for (auto& e : self.entries_)
        if (e.name == name) {
            // Registering a name again swaps the builder in place, so the build indexes of all
            // scenes stay the same.
            e.builder = std::move(builder);
            return;
        }
    self.entries_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(const std::string& name) { return Get().FindEntry(name) != nullptr; }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (auto& e : Get().entries_) names.push_back(e.name);
    return names;
}

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
    auto& self = Get();
    if (!self.FindEntry(name)) {
        Debug::Error(fmt::format("Scene '{}' cannot be loaded: no scene of that name is registered", name));
        return;
    }
    // Only recorded, so the calling component outlives the call. With several requests in one
    // frame the last one wins.
    self.pending_ = name;
    self.hasPending_ = true;
}

void SceneManager::LoadScene(int buildIndex) {
    auto& self = Get();
    // With three scenes registered, 0 to 2 pass.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(self.entries_.size())) {
        Debug::Error(fmt::format("Scene {} cannot be loaded: build indexes run from 0 to {}", buildIndex,
                                 static_cast<int>(self.entries_.size()) - 1));
        return;
    }
    LoadScene(self.entries_[static_cast<std::size_t>(buildIndex)].name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto& self = Get();
    auto op = std::make_shared<AsyncOperation>();
    if (!self.FindEntry(name)) {
        Debug::Error(fmt::format("Scene '{}' cannot be loaded: no scene of that name is registered", name));
        // Marked done at once, so a caller that waits for isDone does not wait forever.
        op->isDone = true;
        return op;
    }
    self.async_ = op;
    self.asyncScene_ = name;
    return op;
}

void SceneManager::ReloadActiveScene() { LoadScene(activeSceneName()); }

Scene& SceneManager::activeScene() { return *Get().active_; }
Scene& SceneManager::persistentScene() { return *Get().persistent_; }
const std::string& SceneManager::activeSceneName() { return Get().active_->name(); }
int SceneManager::activeSceneBuildIndex() { return Get().active_->buildIndex(); }
bool SceneManager::loadPending() { return Get().hasPending_; }

void SceneManager::TickAsync() {
    if (!async_) return;
    // Building is synchronous; the progress steps give a loading screen a few frames to show.
    async_->progress = std::min(0.9f, async_->progress + 0.3f);
    // A load that is already pending goes first; this one stays at 0.9 and tries again on the next
    // tick.
    if (async_->progress >= 0.9f && async_->allowSceneActivation && !hasPending_) {
        pending_ = asyncScene_;
        hasPending_ = true;
    }
}

bool SceneManager::ApplyPending() {
    // Objects marked to survive move to the persistent scene as soon as the frame ends.
    active_->MoveKeptObjectsTo(*persistent_);
    if (!hasPending_) return false;
    // Cleared before building, so a LoadScene call made by the new scene's builder or Awake is
    // kept for the next frame end.
    hasPending_ = false;
    LoadNow(pending_);
    // Compared by name: loading a different scene in between leaves the background load running,
    // while a plain load of the same scene completes it.
    if (async_ && asyncScene_ == active_->name()) {
        async_->progress = 1;
        async_->isDone = true;
        async_.reset();
    }
    return true;
}

void SceneManager::LoadNow(const std::string& name) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        Debug::Error(fmt::format("Scene '{}' cannot be loaded: no scene of that name is registered", name));
        return;
    }
    // Repeated here because LoadNow can also be called without ApplyPending, and DestroyAll must
    // not meet kept objects.
    active_->MoveKeptObjectsTo(*persistent_);
    // The old scene is still the active one while its OnDestroy calls run.
    active_->DestroyAll();
    active_.reset();
    // The position in entries_ is the build index: the third entry gives 2.
    const int index = static_cast<int>(entry - entries_.data());
    active_ = std::make_unique<Scene>(entry->name, index);
    Time::MarkLevelLoaded();
    sceneChanging_.Invoke(active_->name());
    active_->BeginBuild();
    entry->builder(*active_);
    // Awake and OnEnable run here, after the builder has returned, so they find the whole scene in
    // place.
    active_->EndBuild();
}

void SceneManager::Shutdown() {
    if (active_) {
        active_->DestroyAll();
        active_.reset();
    }
    if (persistent_) {
        persistent_->DestroyAll();
        persistent_.reset();
    }
}

// The registered builders and the sceneChanging_ subscribers stay, so scenes can be loaded again
// without registering them anew.
void SceneManager::Restart() {
    Shutdown();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    active_ = std::make_unique<Scene>("", -1);
}

}  // namespace engine
