#pragma once
// A text measurer whose widths are easy to count: every character is half the font size wide,
// lines are the font size apart.
#include <string_view>

#include "engine/ui/TextMeasurer.h"

namespace engine::testing {

class HalfEmMeasurer final : public TextMeasurer {
public:
    bool Measure(std::string_view text, int pixelSize, bool, int& width, int& height) override {
        int chars = 0;
        for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
        width = chars * pixelSize / 2;
        height = pixelSize;
        return true;
    }
    int LineSkip(int pixelSize, bool) override { return pixelSize; }
};

}  // namespace engine::testing
