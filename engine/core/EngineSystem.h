#pragma once
// A module that takes part in the frame (input, physics, tweens, audio, rendering).
// The engine calls the hooks in the order the frame runs them.

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Before anything else in a frame: read the device's input into the frame's state.
    virtual void BeginFrame() {}
    /// After FixedUpdate in each fixed step: step the simulation, dispatch its events.
    virtual void FixedStep(float /*dt*/) {}
    /// After LateUpdate: advance tweens and other per-frame animation.
    virtual void LateFrame() {}
    /// Draw the frame (world, UI, immediate-mode GUI); the OnGUI pass has just run.
    virtual void Render() {}
    /// After the frame's destroys and a possible scene load.
    virtual void EndFrame() {}
    /// The active scene is about to be torn down.
    virtual void SceneUnloading() {}
};

}  // namespace engine
