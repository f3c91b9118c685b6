#pragma once
// The engine's clocks. Game time is scaled by timeScale (0 stands still while paused);
// unscaled time always runs. Read through the static accessors; only the engine writes.

namespace engine {

class Time final {
public:
    /// Scaled seconds since the engine started (during a fixed step: the fixed-step clock).
    static float time();
    /// Scaled seconds this frame took (during a fixed step: fixedDeltaTime).
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since the active scene was loaded.
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    /// Frames started since the engine started (the first frame is 1).
    static int frameCount();
    static bool inFixedTimeStep();

    /// This frame's unscaled step exactly as the device gave it.
    static double frameStep();

    /// Every clock, as a recording of a run keeps it and puts it back.
    struct Clocks {
        double time = 0, delta = 0, unscaledTime = 0, unscaledDelta = 0, levelLoadTime = 0;
        double fixedTime = 0;
        float scale = 1;
        int frame = 0;
        bool inFixed = false;
        bool operator==(const Clocks&) const = default;
    };
    static Clocks Save();
    static void Restore(const Clocks& clocks);

    // Engine side.
    static void Reset();
    static void BeginFrame(double unscaledDt);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void MarkLevelLoaded();
    /// Largest scaled step a single frame may take, so a stall never spirals.
    static constexpr double maximumDeltaTime = 1.0 / 3.0;
};

}  // namespace engine
