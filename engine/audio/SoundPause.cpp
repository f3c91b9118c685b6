/*
 * Keeps references to just the sources it paused, so those already silent stay untouched; Resume
 * and Stop skip references gone empty, then clear the list, so repeating either does nothing.
 */
#include "engine/audio/SoundPause.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"

namespace engine {

void SoundPause::Pause() {
    for (AudioSource* source : FindObjectsOfType<AudioSource>(true)) {
        if (!source->isPlaying()) continue;
        source->Pause();
        held_.emplace_back(*source);
    }
}

void SoundPause::Resume() {
    for (const Ref<AudioSource>& source : held_)
        if (source) source->UnPause();
    held_.clear();
}

void SoundPause::Stop() {
    for (const Ref<AudioSource>& source : held_)
        if (source) source->Stop();
    held_.clear();
}

}  // namespace engine
