/*
 * Rounds counted figures into the int range and sounds the counter for as long as the numbers run.
 */
#include "game/play/ScoreTally.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"

namespace game {

int SaturatingInt(double v) {
    // The ends are tested before the cast, because converting a double outside the int range is
    // undefined.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int CeilInt(double v) { return SaturatingInt(std::ceil(v)); }

engine::Routine PlayCountUpSound(engine::AudioSource* source, const engine::AudioClip* clip, float duration,
                                 float pitch) {
    if (!source || !clip) co_return;
    source->clip = clip;
    source->loop = true;
    source->SetPitch(pitch);
    source->Play();
    // The routine is suspended here while the clip loops, so the source must outlive the wait.
    co_await engine::WaitForSeconds(duration);
    source->Stop();
}

}  // namespace game
