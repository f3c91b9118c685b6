#pragma once
// The frame loop. One Engine exists while the game (or a test) runs; it owns the scenes,
// the scheduler and the modules that take part in each frame.
//
// A frame: BeginFrame hooks (input) -> Start for new components -> fixed steps (FixedUpdate,
// physics) -> Update -> timed calls and routines -> LateUpdate -> LateFrame hooks (tweens)
// -> OnGUI -> Render hooks -> end-of-frame destroys and a pending scene load -> EndFrame hooks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Engine final {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Instance();
    static Engine* TryInstance();

    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }

    /// Adds a module; modules run in the order added.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Runs one frame that took `unscaledDt` seconds of real (or simulated) time.
    void Frame(double unscaledDt);

    /// While set, a device's frame goes to the driver instead (a recorded run being watched: it
    /// runs none, one or several frames of its own through Frame, with the steps it chooses).
    using FrameDriver = std::function<void(double deviceStep)>;
    void SetFrameDriver(FrameDriver driver) { driver_ = std::move(driver); }
    bool hasFrameDriver() const { return static_cast<bool>(driver_); }
    /// Frames draw nothing while off (all but the last of several run for one shown frame).
    void SetRenderEnabled(bool on) { render_ = on; }
    /// Draws the frame again without running it (a watched run stands paused).
    void Redraw();
    /// Replaces the active scene now, between frames, as a frame's end would (the modules hear
    /// of the unload first).
    void LoadSceneNow(const std::string& name);
    /// Asks the program to end after this frame, with `status` as its exit status.
    void Quit(int status = 0) {
        quitRequested_ = true;
        exitStatus_ = status;
    }
    bool quitRequested() const { return quitRequested_; }
    /// Tells every active component that the program ends now (OnApplicationQuit), however it
    /// ends, so each screen keeps what the player did before the last save. Once per run.
    void NotifyQuitting();
    int exitStatus() const { return exitStatus_; }
    /// Fixed steps run in the last frame (tests and benchmarks look at it).
    int lastFixedSteps() const { return lastFixedSteps_; }
    /// Scaled time waiting for the next fixed step (a recording keeps it, so a replay steps alike).
    double fixedAccumulator() const { return fixedAccumulator_; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }
    /// The GUI pass runs only where something draws it, or where a test asks for it.
    void SetGuiPassEnabled(bool on) { guiPass_ = on; }

private:
    void ForEachScene(unsigned callback);

    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    double fixedAccumulator_ = 0;
    int lastFixedSteps_ = 0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    int exitStatus_ = 0;
    bool guiPass_ = true;
    bool render_ = true;
    bool driving_ = false;
    FrameDriver driver_;
};

}  // namespace engine
