#include "game/uikit/ThumbSize.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

ThumbSize& ThumbSize::AddTo(engine::GameObject& button) {
    auto& t = button.AddComponent<ThumbSize>();
    if (auto* rt = button.GetComponent<engine::RectTransform>()) t.designed = rt->sizeDelta;
    t.Fit();
    return t;
}

void ThumbSize::Fit() {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Vector2 size = designed;
    auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (engine::Screen::height() <= kShortWindow && scale > 0) {
        size.x = std::max(size.x, kThumb / scale);
        size.y = std::max(size.y, kThumb / scale);
    }
    rt->sizeDelta = size;
}

}  // namespace game
