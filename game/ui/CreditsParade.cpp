/*
 * Moves a row of walkers across a lane in an endless loop. Start spreads them evenly and Update
 * advances, bobs and animates each one.
 */
#include "game/ui/CreditsParade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

float CreditsParade::LaneWidth() const {
    const auto* lane = gameObject().GetComponent<engine::RectTransform>();
    return lane ? lane->rect().width : 0;
}

void CreditsParade::Start() {
    const float halfRun = LaneWidth() / 2 + margin;
    // Four walkers on a run from -600 to 600 get a step of 300 and start at -450, -150, 150 and
    // 450. The minimum of 1 avoids dividing by zero without walkers.
    const float step = 2 * halfRun / static_cast<float>(std::max<std::size_t>(1, walkers.size()));
    for (std::size_t i = 0; i < walkers.size(); ++i)
        if (engine::RectTransform* body = walkers[i].body.get())
            body->anchoredPosition = {-halfRun + (static_cast<float>(i) + 0.5f) * step, walkers[i].baseY};
}

void CreditsParade::Update() {
    const float halfRun = LaneWidth() / 2 + margin;
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();
    for (Walker& w : walkers) {
        engine::RectTransform* body = w.body.get();
        if (!body) continue;
        float x = body->anchoredPosition.x + w.speed * dt;
        // Off on the right: back in from the left, keeping the spacing to the others.
        if (x > halfRun) x -= 2 * halfRun;
        // Each whole phase is one frame and one hop, so the feet touch down as the picture
        // changes.
        const float phase = now * w.frameRate;
        body->anchoredPosition = {x, w.baseY + stepHeight * std::fabs(std::sin(phase * engine::Mathf::PI))};
        if (engine::Image* image = w.image.get(); image && !w.frames.empty()) {
            const auto frame = static_cast<std::size_t>(std::floor(phase)) % w.frames.size();
            image->sprite = w.frames[frame];
        }
    }
}

}  // namespace game
