/*
 * Plays a chicken's death cry or a random hit cluck through one borrowed audio source, setting
 * that source's pitch before each clip.
 */
#include "game/core/ChickenSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

namespace game {

void ChickenSounds::PlayDeath(const engine::AudioClip* death, const float* pitch) {
    if (!source_ || !death) return;
    source_->SetPitch(pitch ? *pitch : engine::Random::Range(0.6f, 1.4f));
    source_->PlayOneShot(*death);
}

void ChickenSounds::PlayHit(const float* pitch) {
    if (!source_ || hits_.empty()) return;
    source_->SetPitch(pitch ? *pitch : engine::Random::Range(0.6f, 1.4f));
    const auto* clip = hits_[engine::Random::Range(0, static_cast<int>(hits_.size()))];
    // An empty slot in the list stays silent.
    if (clip) source_->PlayOneShot(*clip);
}

}  // namespace game
