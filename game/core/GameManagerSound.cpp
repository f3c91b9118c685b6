// Shot and chicken sounds. An automatic weapon whose sound is one round plays that round for
// each round fired, so a burst sounds at the weapon's own rate and ends with its last shot. One
// whose sound is continuous (a flame's roar) plays one loop per burst: each shot pushes the
// loop's end one shot interval ahead, and one routine per loop stops it once shots stop coming.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"

namespace game {

namespace {
/// How long a continuous loop outlasts a shot of a weapon without a rate of fire.
constexpr float kLoopTail = 0.2f;
/// Room for the frame on which the next shot lands.
constexpr float kFrameSlack = 1.5f / 60.0f;

float LoopTail(const Weapon& weapon) {
    return weapon.rpm > 0 ? 60.0f / static_cast<float>(weapon.rpm) + kFrameSlack : kLoopTail;
}
}  // namespace

void GameManager::PlayWeaponSoundEffect(const Weapon& weapon, engine::AudioSource& audioSource) {
    if (!weapon.sound) return;
    if (!weapon.automatic || !weapon.sound->loopable) {
        engine::Debug::DevLog("AUDIO DEBUG: Starting to play regular weapon audio....");
        // Our clips are synthesised at start-up, so there is no loading to wait for.
        audioSource.PlayOneShot(*weapon.sound);
        return;
    }
    const std::string& name = weapon.sound->name;
    if (!audioClipName_.empty()) {
        engine::Debug::DevLog("DEBUG: Automatic weapon. Currently playing: " + audioClipName_ +
                              ". Want to play: " + name);
        if (audioClipName_ == name) {
            stopTime_ = engine::Time::time() + LoopTail(weapon);
            return;
        }
    }
    const bool somethingElse = !audioClipName_.empty();
    if (somethingElse) {
        audioSource.Stop();
        // The old loop's routine would otherwise end the new loop with it.
        StopCoroutine(stopRoutine_);
        stopRoutine_ = 0;
    }
    audioSource.clip = weapon.sound;
    audioSource.loop = true;
    audioSource.Play();
    audioClipName_ = name;
    stopTime_ = engine::Time::time() + LoopTail(weapon);
    stopRoutine_ = StartCoroutine(WaitToStopSoundEffect(audioSource));
    engine::Debug::DevLog(std::string("AUDIO DEBUG: Starting to play automatic weapon audio....") +
                          (somethingElse ? " (something else playing)" : ""));
}

engine::Routine GameManager::WaitToStopSoundEffect(engine::AudioSource& audioSource) {
    // The source belongs to a scene and may be gone before the loop ends.
    engine::Ref<engine::AudioSource> source(audioSource);
    engine::Debug::DevLog(
        fmt::format("AUDIO DEBUG: --- waiting to stop sound effect... {} vs {}", stopTime_, engine::Time::time()));
    while (stopTime_ > engine::Time::time()) co_await engine::NextFrame();
    if (source) {
        source->Stop();
        source->loop = false;
    }
    audioClipName_.clear();
    stopRoutine_ = 0;
    engine::Debug::DevLog("AUDIO DEBUG: Stopping audio sound effect");
}

void GameManager::PlayChickenSoundEffect(const EnemyTraits* enemy) {
    PlayChickenSoundEffectAtPitch(enemy ? &enemy->audioPitch : nullptr);
}

void GameManager::PlayChickenHitSoundEffect(const EnemyTraits* enemy) {
    PlayChickenHitSoundEffectAtPitch(enemy ? &enemy->audioPitch : nullptr);
}

void GameManager::PlayChickenSoundEffectAtPitch(const float* pitch) { chickenSounds.PlayDeath(EnemyDeadClip(), pitch); }

void GameManager::PlayChickenHitSoundEffectAtPitch(const float* pitch) { chickenSounds.PlayHit(pitch); }

}  // namespace game
