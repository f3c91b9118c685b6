#pragma once
// A calibration overlay for television output: paints the outer 5 % of the picture red and
// the next 5 % yellow, so a tester can see how much the set cuts off.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
}

namespace game {

class OverscanCheck final : public engine::ComponentOf<OverscanCheck> {
public:
    engine::Camera* camera = nullptr;
    float alpha = 0.15f;

    void OnGUI() override;
    void OnDestroy() override { _blank.reset(); }
    void RemapReferences(const engine::ObjectMap& map) override { map.Remap(camera); }

private:
    engine::SpriteRef _blank;
};

}  // namespace game
