/*
 * Keeps one file-wide set of clocks that the accessors read. BeginFrame advances the frame clocks,
 * and between BeginFixedStep and EndFixedStep time() and deltaTime() report the fixed clock
 * instead. Sums are kept in double and narrowed to float only when read, which limits accumulated
 * rounding.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
Time::Clocks clocks;
constexpr float kFixedDelta = 0.02f;
}  // namespace

float Time::time() { return static_cast<float>(clocks.inFixed ? clocks.fixedTime : clocks.time); }
float Time::deltaTime() { return clocks.inFixed ? kFixedDelta : static_cast<float>(clocks.delta); }
float Time::unscaledTime() { return static_cast<float>(clocks.unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(clocks.unscaledDelta); }
float Time::timeSinceLevelLoad() { return static_cast<float>(clocks.time - clocks.levelLoadTime); }
float Time::fixedDeltaTime() { return kFixedDelta; }
float Time::fixedTime() { return static_cast<float>(clocks.fixedTime); }
float Time::timeScale() { return clocks.scale; }
// Negative scales become 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { clocks.scale = std::max(0.0f, scale); }
int Time::frameCount() { return clocks.frame; }
bool Time::inFixedTimeStep() { return clocks.inFixed; }

void Time::Reset() { clocks = Clocks{}; }
double Time::frameStep() { return clocks.unscaledDelta; }
Time::Clocks Time::Save() { return clocks; }
void Time::Restore(const Clocks& c) { clocks = c; }

void Time::BeginFrame(double unscaledDt) {
    unscaledDt = std::max(0.0, unscaledDt);
    clocks.unscaledDelta = unscaledDt;
    clocks.unscaledTime += unscaledDt;
    // The cap applies before the scale: a 0.5 s frame at scale 2 advances game time by 1/3 * 2,
    // about 0.67 s, while unscaled time gains the full 0.5 s.
    clocks.delta = std::min(unscaledDt, maximumDeltaTime) * clocks.scale;
    clocks.time += clocks.delta;
    ++clocks.frame;
}

void Time::BeginFixedStep() {
    clocks.fixedTime += kFixedDelta;
    clocks.inFixed = true;
}

void Time::EndFixedStep() { clocks.inFixed = false; }

void Time::MarkLevelLoaded() { clocks.levelLoadTime = clocks.time; }

}  // namespace engine
