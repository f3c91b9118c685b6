#pragma once
// The frame every services screen shares: the dimmed screen, the cream panel with its title on
// a badge over the top edge, the close button, and the note shown while signed out. The pages
// fill the panel's content area, up to two columns of eight cards.
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {

struct ServicesBoard final {
    static constexpr engine::Vector2 kPanelSize{1760, 920};
    /// Low enough that the badge over the top edge stays on a 16:9 screen.
    static constexpr engine::Vector2 kPanelPos{0, -70};
    /// The content area in panel coordinates: below the badge, above the close button.
    static constexpr float kContentTop = 350;
    static constexpr float kContentBottom = -350;
    static constexpr engine::Vector2 kCardSize{800, 78};
    static constexpr float kRowPitch = 86;
    static constexpr float kColumnX = 410;
    static constexpr int kRowsPerColumn = 8;

    /// Centre of the card in `column` (0 left, 1 right; -1 one centred column), `row` 0 at the top.
    static engine::Vector2 CardPos(int column, int row);

    engine::GameObject& root;
    engine::GameObject& blocker;
    engine::GameObject& panel;
    engine::Text& title;
    engine::Button& close;
    engine::Text& note;

    /// The frame on a canvas of its own at `sortingOrder`, in the active scene.
    static ServicesBoard Build(engine::Scene& scene, int sortingOrder);
};

}  // namespace game
