#pragma once
// The clucks of a hit chicken and the cry of a dead one, played on the game's effect source at
// the chicken's own pitch (a random one when none is given).
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

class ChickenSounds {
public:
    void SetSource(engine::AudioSource* source) { source_ = source; }
    void SetHits(std::vector<const engine::AudioClip*> hits) { hits_ = std::move(hits); }
    /// `death` at `pitch` (none: random in [0.6, 1.4]).
    void PlayDeath(const engine::AudioClip* death, const float* pitch);
    /// One of the hit clucks at `pitch`.
    void PlayHit(const float* pitch);

private:
    engine::AudioSource* source_ = nullptr;
    std::vector<const engine::AudioClip*> hits_;
};

}  // namespace game
