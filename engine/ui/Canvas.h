#pragma once
// The root of a UI: its children are laid out over the whole screen, scaled from a
// reference resolution so the UI keeps its proportions on every window size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas final : public ComponentOf<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay };
    enum class ScaleMode {
        ConstantPixelSize,  // scaleFactor as set
        ScaleWithScreenSize,
    };
    enum class ScreenMatchMode {
        Shrink,              // the whole reference area always fits: min of the two ratios
        MatchWidthOrHeight,  // blend of width and height ratios by matchWidthOrHeight
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Shrink;
    Vector2 referenceResolution{1920, 1080};
    /// 0 follows the width, 1 the height (MatchWidthOrHeight only).
    float matchWidthOrHeight = 1;
    /// Used as is in ConstantPixelSize mode.
    float scaleFactor = 1;
    /// Canvases with a higher order draw over lower ones (and get pointer events first).
    int sortingOrder = 0;

    /// Screen pixels per UI unit now.
    float ScaleFactor() const;
    /// The canvas area in screen pixels (the whole screen).
    Rect pixelRect() const;
    /// The nearest enclosing canvas that has no canvas above it.
    Canvas* rootCanvas();

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;
    /// Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unregister();
    bool registered_ = false;
};

}  // namespace engine
