/*
 * Keeps one process-wide measurer pointer and a counter that moves only on a real change;
 * reinstalling the same measurer leaves it alone.
 */
#include "engine/ui/TextMeasurer.h"

namespace engine {
namespace {
TextMeasurer* installed = nullptr;
unsigned installs = 0;
}  // namespace

TextMeasurer* TextMeasurer::current() { return installed; }

void TextMeasurer::Use(TextMeasurer* measurer) {
    if (measurer == installed) return;
    installed = measurer;
    ++installs;
}

unsigned TextMeasurer::generation() { return installs; }

}  // namespace engine
