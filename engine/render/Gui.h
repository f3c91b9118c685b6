#pragma once
// The immediate-mode GUI pass: components call these from OnGUI to draw textures, labels
// and boxes over everything else this frame. Coordinates are screen pixels with the origin
// at the TOP left, as an immediate GUI draws; the device draws the list after the UI.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct GuiCommand {
    enum class Kind { Texture, Label, Box };
    Kind kind = Kind::Texture;
    /// Top-left origin, pixels.
    Rect rect;
    SpriteRef sprite;
    Color color = Color::white();
    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class Gui final {
public:
    static void DrawTexture(Rect rect, SpriteRef sprite, Color tint = Color::white());
    static void Label(Rect rect, std::string text, int fontSize = 24, Color color = Color::white(),
                      TextAnchor alignment = TextAnchor::UpperLeft);
    /// A filled rectangle in a colour.
    static void Box(Rect rect, Color color);

    /// This frame's commands in the order they were issued (earlier ones underneath).
    static const std::vector<GuiCommand>& commands();
    /// Empties the list (GuiSystem does it as each frame begins).
    static void Clear();
};

}  // namespace engine
