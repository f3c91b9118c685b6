#pragma once
// Where the HUD covers the screen, read from the HUD's own pictures and labels as they stand
// this frame, so a bot keeps its clicks clear of them whatever the screen size or layout.
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class HudOutline final {
public:
    /// Takes the screen rectangles of every shown picture and label under `roots` (a missing
    /// root adds nothing), each grown by `margin` pixels on every side.
    void Read(std::initializer_list<const engine::GameObject*> roots, float margin);
    /// Whether `screen` (pixels, origin bottom left) lies outside every rectangle read.
    bool Clear(engine::Vector2 screen) const;

private:
    std::vector<engine::Rect> rects_;
};

}  // namespace game
