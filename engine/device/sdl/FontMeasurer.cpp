/*
 * Passes label measuring on to a text cache it doesn't own, and on destruction uninstalls itself
 * only if still the current measurer.
 */
#include "engine/device/sdl/FontMeasurer.h"

namespace engine::sdl {

FontMeasurer::~FontMeasurer() {
    if (TextMeasurer::current() == this) TextMeasurer::Use(nullptr);
}

bool FontMeasurer::Measure(std::string_view text, int pixelSize, bool bold, int& width, int& height) {
    return cache_.Measure(text, pixelSize, bold, width, height);
}

int FontMeasurer::LineSkip(int pixelSize, bool bold) { return cache_.LineSkip(pixelSize, bold); }

}  // namespace engine::sdl
