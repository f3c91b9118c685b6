#pragma once
// What a shot that lands looks like: a spark where it struck and a large, dark-rimmed "+N" of the
// points it scored, rising from that spot and fading, always whole on the screen; a shot that
// brings the chicken down adds a burst of colour, a puff of feathers and a bigger, golden "+N". A
// shot that rings off an armoured kind shows a cold steel-blue spark and number instead of the
// warm ones. The chicken's own flash and hurt look are the chicken's (Enemy).
//
// Everything is drawn from small pools the scene builds, so a hail of bullets reuses the oldest
// effect instead of creating objects; the labels follow the spot they rose from while the view pans.
// With reduced motion on, only the small spark and the label show.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class HitEffects final : public engine::ComponentOf<HitEffects> {
public:
    // Scene values: the pools.
    /// "+N" labels on the level's canvas, anchored at its lower left corner.
    std::vector<engine::Text*> popups;
    /// World sprites: sparks on every hit, one burst and a handful of feathers per kill.
    std::vector<engine::SpriteRenderer*> sparks;
    std::vector<engine::SpriteRenderer*> bursts;
    std::vector<engine::SpriteRenderer*> feathers;

    /// Seconds a "+N" stays, and world units it rises meanwhile.
    float popupSeconds = 0.9f;
    float popupRise = 1.3f;
    int popupFontSize = 64;
    int killPopupFontSize = 96;
    int featherCount = 7;
    /// A hit this soon after the last one, this close to it (world units), adds its points to
    /// that label instead of stacking a new one on it: a burst reads as one growing sum.
    float mergeSeconds = 0.3f;
    float mergeDistance = 0.8f;

    void Update() override;
    /// A shot scored `points` at `world`; `kill`: it brought the chicken down; `armoured`: it
    /// struck an armoured kind.
    void ShowHit(engine::Vector3 world, int points, bool kill, bool armoured = false);
    /// Effects still playing (labels rising, sparks, bursts or feathers in the air).
    int active() const;

private:
    struct Popup {
        engine::Text* label = nullptr;
        engine::Vector3 world;
        float age = 0;
        int points = 0;
        bool kill = false;
        bool armoured = false;
        bool on = false;
    };
    struct Particle {
        engine::SpriteRenderer* sprite = nullptr;
        engine::Vector3 velocity;
        float age = 0, life = 0, spin = 0, grow = 0;
        bool on = false;
    };
    void EnsurePools();
    static Particle& Oldest(std::vector<Particle>& pool);
    void Launch(std::vector<Particle>& pool, engine::Vector3 at, engine::Vector3 velocity, float life, float spin,
                float startScale, float grow);
    void StepPopups(float dt);
    static void StepParticles(std::vector<Particle>& pool, float dt, float gravity);

    std::vector<Popup> popups_;
    std::vector<Particle> sparks_, bursts_, feathers_;
    bool built_ = false;
};

}  // namespace game
