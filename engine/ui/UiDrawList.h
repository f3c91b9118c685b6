#pragma once
// What the device draws for the UI this frame: every visible image and text of every
// canvas, in draw order (canvas sorting order, then hierarchy order), with its screen
// rectangle and the sprite, colour and text it shows now (button states included).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gui.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class Graphic;

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    GameObject* object = nullptr;
    const Graphic* graphic = nullptr;
    /// Screen pixels, origin bottom left.
    Rect screenRect;
    /// Images: the sprite for the current state; null draws a plain rectangle.
    SpriteRef sprite;
    /// Final colour: the element's colour, its control's state tint and canvas-group alpha.
    Color color;
    bool preserveAspect = false;
    // Texts.
    std::string text;
    /// Pixels: the size the text is drawn at, after fitting (see TextFit).
    int fontSize = 0;
    /// Pixels: the UI font size scaled to the screen, as the label asks.
    int requestedFontSize = 0;
    /// The text as drawn: fitted to the box, lines joined by '\n' (the text itself without a
    /// measurer to fit with).
    std::string lines;
    /// Measured with the real font (false: no measurer was installed).
    bool fitted = false;
    /// Even at its smallest size and wrapped it did not fit: it ends in an ellipsis.
    bool textCut = false;
    /// The drawn block's size in pixels, when fitted.
    int textWidth = 0;
    int textHeight = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool outline = false;
    bool shadow = false;
    Color effectColor;
    /// Degrees about the rectangle's centre, and mirroring from x/y turns or negative scale.
    float rotation = 0;
    bool flipX = false;
    bool flipY = false;
    int canvasOrder = 0;
    /// Takes pointer hits (raycast target and no canvas group above blocks it).
    bool raycastTarget = false;
};

class UiDrawList final {
public:
    /// Visible elements only (alpha above 0, non-empty rectangles and texts).
    static std::vector<UiDrawItem> Build();
    /// The same into `out` (reusing its storage); with includeInvisible, transparent
    /// elements too (they still take pointer hits); with includeInactive, the elements of
    /// inactive objects and disabled graphics as well (art to prepare before it shows).
    static void Build(std::vector<UiDrawItem>& out, bool includeInvisible = false, bool includeInactive = false);
    /// Whether Build without includeInvisible would list the item.
    static bool IsVisible(const UiDrawItem& item);
    /// Where a text's drawn lines land in its box (the whole box when it was not fitted).
    static Rect TextRect(const UiDrawItem& item);
    /// Where an image's picture lands: its whole rectangle, or the centred part its sprite's
    /// proportions fill when it keeps them.
    static Rect ImageRect(const UiDrawItem& item);
    /// The topmost element that takes pointer hits at a screen point, or null. The item
    /// lives until the next hit test or Publish.
    static const UiDrawItem* HitTest(Vector2 screen);
    /// A list built with includeInvisible that was just drawn: hit tests use it (in place of a
    /// list of their own) until the next frame ends or an object is activated, deactivated,
    /// re-parented or destroyed. Takes the list's contents, leaving `items` with storage to reuse.
    static void Publish(std::vector<UiDrawItem>& items);
};

}  // namespace engine
