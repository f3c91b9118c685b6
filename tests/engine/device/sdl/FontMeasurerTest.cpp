// Label fitting with the game's real font: what the rule decides holds when SDL_ttf measures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/device/sdl/FontMeasurer.h"
#include "engine/device/sdl/TextCache.h"
#include "engine/ui/TextFit.h"

namespace engine::sdl {
namespace {

TEST(FontMeasurer, AFittedLabelsLinesAllFitItsBoxInTheRealFont) {
    TextCache cache(nullptr, TextCache::kDefaultFont, TextCache::kDefaultBoldFont);
    std::string error;
    ASSERT_TRUE(cache.Open(error)) << error;
    FontMeasurer measurer(cache);
    TextFitRequest r;
    r.text = "Ballere so schnell, dass die Eier nicht den ganzen Bildschirm zukleistern!";
    r.fontSize = 40;
    r.bold = true;
    r.boxWidth = 600;
    r.boxHeight = 100;
    const TextFitResult fit = TextFit::Fit(measurer, r);
    EXPECT_TRUE(fit.wrapped);
    EXPECT_FALSE(fit.cut);
    EXPECT_GE(fit.fontSize, 28);
    std::istringstream lines(fit.text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        int w = 0, h = 0;
        ASSERT_TRUE(cache.Measure(line, fit.fontSize, true, w, h));
        EXPECT_LE(w, 600) << line;
    }
    EXPECT_EQ(count, fit.lineCount);
    EXPECT_LE((count - 1) * cache.LineSkip(fit.fontSize, true) + fit.fontSize, 100);
    // Installed, it is the measurer labels are fitted with, until it goes.
    {
        FontMeasurer installed(cache);
        installed.Install();
        EXPECT_EQ(TextMeasurer::current(), &installed);
    }
    EXPECT_EQ(TextMeasurer::current(), nullptr);
}

}  // namespace
}  // namespace engine::sdl
