#pragma once
// How wide and tall a text is in the real font. The device that knows the font supplies one
// (the window's renderer, or a headless run's own font); labels are fitted with it.
#include <string_view>

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// The width and height of `text` on one line, in pixels; false when the font is missing.
    virtual bool Measure(std::string_view text, int pixelSize, bool bold, int& width, int& height) = 0;
    /// The distance from one line's top to the next one's.
    virtual int LineSkip(int pixelSize, bool bold) = 0;

    /// The measurer labels are fitted with; null: none (labels are drawn as given).
    static TextMeasurer* current();
    /// Installs `measurer` (null removes it); the caller keeps it alive while installed.
    static void Use(TextMeasurer* measurer);
    /// Changes whenever another measurer is installed, so fitted results can be dropped.
    static unsigned generation();
};

}  // namespace engine
