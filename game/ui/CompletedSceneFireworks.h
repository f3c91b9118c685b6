#pragma once
// One firework display of the completed scene: once Play is called, rockets rise from below the
// screen at random places across its span and burst into sparks of one colour that fly out,
// fall and fade. It keeps going until its scene ends. With reduced motion on the bursts are
// small, soft and sparse.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CompletedSceneFireworks final : public engine::ComponentOf<CompletedSceneFireworks> {
public:
    static constexpr int kSparksPerBurst = 24;
    /// Bursts in the air at once, at most; their sparks are made once and reused.
    static constexpr int kBurstSlots = 3;

    /// Horizontal span (world x) the rockets start in, and the height band they burst in.
    float minX = -8, maxX = 8;
    float minBurstY = 0.5f, maxBurstY = 4.5f;
    /// World y the rockets start from (below the screen).
    float launchY = -6.5f;
    /// Seconds between launches, drawn from this range.
    float minInterval = 0.5f, maxInterval = 1.1f;
    engine::SpriteRef sparkSprite;
    /// Small, soft, sparse bursts (the player's reduced-motion option turns it on at Play).
    bool gentle = false;
    int sortingOrder = 50;

    void Play();
    bool isPlaying() const { return playing_; }
    void Update() override;

private:
    struct Spark {
        engine::Ref<engine::SpriteRenderer> renderer;
        engine::Vector2 velocity;
    };
    struct Burst {
        engine::Ref<engine::SpriteRenderer> rocket;
        std::vector<Spark> sparks;
        engine::Vector2 target;
        engine::Color colour;
        float age = 0;
        bool rising = false;
        bool bursting = false;
    };
    void MakeSlots();
    void Launch(Burst& b);
    void Explode(Burst& b);
    void StepRocket(Burst& b, float dt);
    void StepSparks(Burst& b, float dt);
    engine::SpriteRenderer& MakeSprite(const char* name, float scale);

    std::vector<Burst> bursts_;
    float nextLaunch_ = 0;
    bool playing_ = false;
};

}  // namespace game
