#pragma once
// Holds the sounds of the running scenes while a game stands paused: every source sounding when
// the pause begins waits, and goes on from where it was when play resumes (or is stopped when
// the player leaves instead). Sources started during the pause (a menu's own sounds) are left
// alone.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioSource;

class SoundPause {
public:
    /// Pauses every source that is sounding now, in the active scene and the kept objects.
    void Pause();
    /// Lets the paused sources go on (those still there).
    void Resume();
    /// Stops the paused sources for good.
    void Stop();
    bool holding() const { return !held_.empty(); }

private:
    std::vector<Ref<AudioSource>> held_;
};

}  // namespace engine
