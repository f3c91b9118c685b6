#pragma once
// Measures texts with SDL_ttf in the font the game draws with, for fitting labels. The window's
// renderer installs one over its text cache; a run without pixels makes one over a cache of its own.
#include "engine/device/sdl/TextCache.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::sdl {

class FontMeasurer final : public TextMeasurer {
public:
    /// `cache` must outlive the measurer (and must have been opened).
    explicit FontMeasurer(TextCache& cache) : cache_(cache) {}
    ~FontMeasurer() override;
    FontMeasurer(const FontMeasurer&) = delete;
    FontMeasurer& operator=(const FontMeasurer&) = delete;

    bool Measure(std::string_view text, int pixelSize, bool bold, int& width, int& height) override;
    int LineSkip(int pixelSize, bool bold) override;
    /// Makes this the measurer labels are fitted with (until it is destroyed).
    void Install() { TextMeasurer::Use(this); }

private:
    TextCache& cache_;
};

}  // namespace engine::sdl
