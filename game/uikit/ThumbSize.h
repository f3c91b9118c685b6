#pragma once
// A button a thumb must hit on a short (phone) window: it grows to at least kThumb window pixels
// each way, about 9 mm on a phone, about its own centre. On taller windows it keeps the size it
// was laid out at, so desktop screens stay as designed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class ThumbSize final : public engine::ComponentOf<ThumbSize> {
public:
    static constexpr float kThumb = 48.0f;
    /// Windows at most this tall are phones held sideways.
    static constexpr int kShortWindow = 400;

    /// Adds the rule to `button` (a RectTransform), remembering its laid-out size.
    static ThumbSize& AddTo(engine::GameObject& button);

    void Update() override { Fit(); }
    /// Sets the size for the window as it is now.
    void Fit();

    engine::Vector2 designed;
};

}  // namespace game
