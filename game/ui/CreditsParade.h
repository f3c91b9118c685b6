#pragma once
// Chickens of the intro strolling across the bottom of the credits, each in its own costume
// and at its own pace, coming round again from the left once they have left on the right.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class CreditsParade final : public engine::ComponentOf<CreditsParade> {
public:
    struct Walker {
        engine::Ref<engine::RectTransform> body;
        engine::Ref<engine::Image> image;
        /// The walk cycle, shown in turn at `frameRate` frames per second.
        std::vector<engine::SpriteRef> frames;
        float frameRate = 6;
        /// UI units per second, rightwards.
        float speed = 100;
        /// Height of the walking line in the lane (UI units); each step lifts the walker a little.
        float baseY = 0;
    };

    std::vector<Walker> walkers;
    /// How far past either side of the lane a walker goes before it comes round (UI units).
    float margin = 160;
    /// Lift at the top of a step (UI units).
    float stepHeight = 6;

    /// Spreads the walkers evenly over the lane.
    void Start() override;
    void Update() override;

    /// The lane's width now (UI units): the walkers wrap at its sides.
    float LaneWidth() const;
};

}  // namespace game
