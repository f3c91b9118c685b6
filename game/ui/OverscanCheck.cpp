/*
 * Draws two nested frames of translucent bands over the camera's picture, sized from its current
 * pixel dimensions on every OnGUI call.
 */
#include "game/ui/OverscanCheck.h"

#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

void OverscanCheck::OnGUI() {
    if (!camera) return;
    if (!_blank) _blank = engine::SpriteLibrary::Blank();
    const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
    const float bw = 0.05f * w, bh = 0.05f * h;
    const engine::Color red{1, 0, 0, alpha}, yellow{1, 0.92f, 0.016f, alpha};
    // The side bands fit between the top and bottom ones, so no corner is tinted twice. At 1920 x
    // 1080 the red sides are 96 x 972, starting at y = 54.
    for (engine::Rect r : {engine::Rect{0, 0, w, bh}, engine::Rect{0, h - bh, w, bh},
                           engine::Rect{0, bh, bw, h - 2 * bh}, engine::Rect{w - bw, bh, bw, h - 2 * bh}})
        engine::Gui::DrawTexture(r, _blank, red);
    for (engine::Rect r : {engine::Rect{bw, bh, w - 2 * bw, bh}, engine::Rect{bw, h - 2 * bh, w - 2 * bw, bh},
                           engine::Rect{bw, 2 * bh, bw, h - 4 * bh}, engine::Rect{w - 2 * bw, 2 * bh, bw, h - 4 * bh}})
        engine::Gui::DrawTexture(r, _blank, yellow);
}

}  // namespace game
