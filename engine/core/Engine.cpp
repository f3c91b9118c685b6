/*
 * Runs each frame as a series of callback passes, on the persistent scene first and then the
 * active one, with the modules' hooks in between. Queued destroys and pending scene loads are
 * dealt with after drawing. One global pointer, set by the constructor and cleared last by the
 * destructor, lets other code reach the running engine.
 */
#include "engine/core/Engine.h"

#include "engine/core/AppFocus.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* instance = nullptr;
// Enough to cover the longest frame the clock allows (1/3 s) at the 0.02 s step.
constexpr int kMaxFixedStepsPerFrame = 17;
}  // namespace

Engine::Engine() {
    if (instance) Debug::Fatal("Only one Engine may exist at a time");
    instance = this;
    Time::Reset();
    AppFocus::Reset();
}

// Scenes shut down first, while the scheduler, the modules and the instance pointer still exist
// for whatever their teardown calls.
Engine::~Engine() {
    scenes_.Shutdown();
    scheduler_.Clear();
    systems_.clear();
    AppFocus::Reset();
    instance = nullptr;
}

Engine& Engine::Instance() {
    if (!instance) Debug::Fatal("The engine is not running");
    return *instance;
}

Engine* Engine::TryInstance() { return instance; }

void Engine::ForEachScene(unsigned callback) {
    SceneManager::persistentScene().RunPass(callback);
    SceneManager::activeScene().RunPass(callback);
}

void Engine::Redraw() {
    if (guiPass_) ForEachScene(Component::kOnGUI);
    for (auto& s : systems_) s->Render();
}

void Engine::LoadSceneNow(const std::string& name) {
    for (auto& s : systems_) s->SceneUnloading();
    scenes_.LoadNow(name);
}

void Engine::NotifyQuitting() {
    if (quitNotified_) return;
    quitNotified_ = true;
    ForEachScene(Component::kOnApplicationQuit);
}

void Engine::Frame(double unscaledDt) {
    // The driver calls Frame itself, and driving_ sends those inner calls past this branch to the
    // real frame; without it they would call the driver again without end.
    if (driver_ && !driving_) {
        driving_ = true;
        const FrameDriver driver = driver_;  // the driver may take itself away
        driver(unscaledDt);
        driving_ = false;
        return;
    }
    Time::BeginFrame(unscaledDt);
    for (auto& s : systems_) s->BeginFrame();

    SceneManager::persistentScene().RunStarts();
    SceneManager::activeScene().RunStarts();

    // Fixed steps follow scaled time, so a time scale of 0 runs none.
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    lastFixedSteps_ = 0;
    // With a step of 0.02 s and 0.05 s waiting, two steps run and 0.01 s stays for the next frame.
    // The 1e-9 admits a sum that rounding left just short of a step.
    while (fixedAccumulator_ + 1e-9 >= step && lastFixedSteps_ < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++lastFixedSteps_;
        Time::BeginFixedStep();
        ForEachScene(Component::kFixedUpdate);
        for (auto& s : systems_) s->FixedStep(static_cast<float>(step));
        Time::EndFixedStep();
    }
    // Reaching the cap drops the backlog, so one slow frame does not load the next ones with
    // catch-up steps.
    if (lastFixedSteps_ == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    ForEachScene(Component::kUpdate);
    scheduler_.Tick();
    ForEachScene(Component::kLateUpdate);
    for (auto& s : systems_) s->LateFrame();

    if (guiPass_) ForEachScene(Component::kOnGUI);
    if (render_)
        for (auto& s : systems_) s->Render();

    SceneManager::persistentScene().FlushDestroyed();
    SceneManager::activeScene().FlushDestroyed();
    scenes_.TickAsync();
    // The modules must hear of the unload before ApplyPending replaces the scene.
    if (SceneManager::loadPending())
        for (auto& s : systems_) s->SceneUnloading();
    scenes_.ApplyPending();
    for (auto& s : systems_) s->EndFrame();
}

}  // namespace engine
