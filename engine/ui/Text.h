#pragma once
// A UI label. It holds whatever text a screen gives it (screens fetch words from the
// string table); the device lays out and draws the glyphs.
#include <string>

#include "engine/render/Gui.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public ComponentOf<Text, Graphic> {
public:
    std::string text;
    /// UI units (scaled with the canvas like everything else).
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// A dark rim and a drop shadow keep text readable over busy art.
    bool outline = false;
    bool shadow = false;
    Color effectColor{0, 0, 0, 0.5f};
    /// A text too long for its box is drawn smaller down to this share of its size, then wrapped,
    /// then cut with an ellipsis (see TextFit).
    float minSizeScale = 0.7f;

    Text() { raycastTarget = false; }
    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace engine
