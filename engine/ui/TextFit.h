#pragma once
// The one way a label's text is made to fit its box: measured in the real font, the text is
// first drawn smaller in steps down to a floor, then wrapped at spaces onto as many lines as the
// box holds, and last cut with an ellipsis. The result never leaves the box.
#include <string>
#include <string_view>

#include "engine/ui/TextMeasurer.h"

namespace engine {

struct TextFitRequest {
    std::string_view text;
    /// Pixels, as asked for.
    int fontSize = 0;
    bool bold = false;
    /// The box, in pixels.
    float boxWidth = 0;
    float boxHeight = 0;
    /// The smallest size tried, as a share of `fontSize`.
    float minScale = 0.7f;
};

struct TextFitResult {
    /// The size the text is drawn at.
    int fontSize = 0;
    /// The lines to draw, joined by '\n'.
    std::string text;
    int lineCount = 0;
    /// The widest line's width and the block's height (lines x line skip), in pixels.
    int width = 0;
    int height = 0;
    /// Drawn smaller than asked, wrapped, or cut short with "…".
    bool shrunk = false;
    bool wrapped = false;
    bool cut = false;
};

class TextFit final {
public:
    /// The ellipsis a cut text ends with.
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    /// Steps the size takes on the way to the floor: a tenth of the gap each, at least a pixel.
    static constexpr int kSteps = 10;

    static TextFitResult Fit(TextMeasurer& measurer, const TextFitRequest& request);
    /// The same through a cache of recent results (labels are fitted every frame they are drawn).
    static const TextFitResult& FitCached(TextMeasurer& measurer, const TextFitRequest& request);
};

}  // namespace engine
