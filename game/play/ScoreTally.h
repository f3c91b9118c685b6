#pragma once
// What the single-player result and the match result count up with alike: whole steps that
// never overflow, and the counter's sound.
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

/// `v` as an int, held at the int range's ends instead of overflowing.
int SaturatingInt(double v);
/// `v` rounded up, as SaturatingInt.
int CeilInt(double v);
/// Loops `clip` on `source` at `pitch` for `duration` seconds while the numbers count up; does
/// nothing without either.
engine::Routine PlayCountUpSound(engine::AudioSource* source, const engine::AudioClip* clip, float duration,
                                 float pitch);

}  // namespace game
