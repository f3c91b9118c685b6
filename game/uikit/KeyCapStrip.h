#pragma once
// A row of key caps and gamepad buttons showing what a control is bound to now. The caps are
// made with the scene (a few places, each a picture with its label) and filled in when the
// bindings are known or change: each cap as wide as its words, fixed keys greyed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/input/ControlRows.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {

class KeyCapStrip final : public engine::ComponentOf<KeyCapStrip> {
public:
    struct Place {
        engine::Image* image = nullptr;
        engine::Text* label = nullptr;
    };
    /// The caps' places, left to right.
    std::vector<Place> places;
    float height = 58;
    float gap = 10;
    /// Caps start at the strip's left edge, or end at its right edge.
    bool fromRight = false;
    /// Greys the player's own caps too (a row that cannot be changed).
    bool allFixed = false;

    /// Shows `bindings` (as many as there are places); answers the width they take.
    float Show(const std::vector<ShownBinding>& bindings);
    /// The number of caps shown.
    int shown() const { return shown_; }
    /// How many of them are fixed (drawn grey), not counting `allFixed`.
    int fixedShown() const { return fixedShown_; }

private:
    int shown_ = 0;
    int fixedShown_ = 0;
};

/// A strip of `capacity` places under `parent`, its rectangle `pos` / `size` (reference pixels).
KeyCapStrip& AddKeyCapStrip(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Vector2 pos, engine::Vector2 size, int capacity, int fontSize, bool fromRight);

}  // namespace game
