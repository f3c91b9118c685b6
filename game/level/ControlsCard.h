#pragma once
// The countdown's controls card: the device the player is using (the keyboard and mouse, or a
// gamepad once one is in their hands), its name, and each control of a level with the keys or
// buttons it is bound to now, the player's own choices included.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class KeyCapStrip;

class ControlsCard final : public engine::ComponentOf<ControlsCard> {
public:
    struct Line {
        engine::Ref<engine::Text> caption;
        engine::Ref<KeyCapStrip> caps;
    };
    std::vector<Line> lines;
    engine::Ref<engine::Image> devicePicture;
    engine::Ref<engine::Text> deviceName, changeHint;

    /// What the card shows since the last Fill.
    bool showsGamepad = false;

    /// Fills the card for the player's device: the gamepad's buttons when `gamepad`, else the
    /// keyboard's keys and the mouse; the aiming row when the player aims with the stick.
    void Fill(bool gamepad, bool stickAiming);
    /// Whether input player 0 plays with a gamepad now.
    static bool PlayerHasGamepad();
};

}  // namespace game
