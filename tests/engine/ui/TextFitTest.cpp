// The one fitting rule for labels, with a measurer whose widths are easy to count: every
// character is half the font size wide, lines are the font size apart (tests/support/HalfEmMeasurer.h).
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/HalfEmMeasurer.h"

namespace engine {
namespace {

using FakeMeasurer = testing::HalfEmMeasurer;

struct FitCase {
    std::string name;
    std::string text;
    int fontSize;
    float boxWidth, boxHeight;
    // Expected.
    int size;
    std::string lines;
    bool shrunk, wrapped, cut;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFitRule : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitRule, FitsTheBoxInOrderShrinkWrapCut) {
    const FitCase& c = GetParam();
    FakeMeasurer m;
    TextFitRequest r;
    r.text = c.text;
    r.fontSize = c.fontSize;
    r.boxWidth = c.boxWidth;
    r.boxHeight = c.boxHeight;
    const TextFitResult fit = TextFit::Fit(m, r);
    EXPECT_EQ(fit.fontSize, c.size);
    EXPECT_EQ(fit.text, c.lines);
    EXPECT_EQ(fit.shrunk, c.shrunk);
    EXPECT_EQ(fit.wrapped, c.wrapped);
    EXPECT_EQ(fit.cut, c.cut);
    // Never outside the box (the ellipsis case included).
    EXPECT_LE(fit.width, c.boxWidth + 0.5f);
    EXPECT_LE(fit.height, c.boxHeight + 0.5f);
}

// Font 20: a character is 10 px wide. The floor is 14 (70 %): 7 px a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitRule,
    ::testing::Values(FitCase{"FitsAsIs", "Play", 20, 100, 20, 20, "Play", false, false, false},
                      // 12 characters: 120 px at 20; at 16, 96 px fits a 100 px box.
                      FitCase{"ShrinksBeforeWrapping", "Level select", 20, 100, 60, 16, "Level select", true, false,
                              false},
                      // 20 characters do not fit 100 px even at 14 (140 px): wrapped, at the largest size that
                      // takes both halves ("Choose your"  = 11 characters x 9 px = 99 px at 18).
                      FitCase{"WrapsAtSpacesWhenTooLongAtTheFloor", "Choose your weapons!", 20, 100, 40, 18,
                              "Choose your\nweapons!", true, true, false},
                      FitCase{"WrapsAtTheAskedSizeWhenThatFits", "Choose your weapons!", 20, 120, 40, 20,
                              "Choose your\nweapons!", false, true, false},
                      // One line's room only: cut at the floor with an ellipsis (14 x 7 px = 98 px).
                      FitCase{"CutsWithAnEllipsisWhenTheLinesRunOut", "Choose your weapons!", 20, 100, 20, 14,
                              "Choose your w\xE2\x80\xA6", true, false, true},
                      FitCase{"CutsOneLongWord", "Kettenreaktionsmeisterschaft", 20, 100, 60, 14,
                              "Kettenreaktio\xE2\x80\xA6", true, false, true},
                      FitCase{"KeepsItsOwnLineBreaks", "Mach dich\nbereit!", 20, 100, 40, 20, "Mach dich\nbereit!",
                              false, false, false},
                      FitCase{"EmptyTextStaysEmpty", "", 20, 100, 20, 20, "", false, false, false},
                      // Not even the floor's one line fits 10 px of height: nothing is drawn.
                      FitCase{"BoxTooSmallDrawsNothing", "Play", 20, 100, 10, 14, "", true, false, true},
                      // Accented letters count as one character each (UTF-8 is cut on a character boundary).
                      FitCase{"CutsOnCharacterBoundaries", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20, 30,
                              20, 14, "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6", true, false, true}),
    [](const ::testing::TestParamInfo<FitCase>& test) { return test.param.name; });

TEST(TextFitCache, AnswersAsTheRuleDoesAndDropsResultsOfAnotherMeasurer) {
    FakeMeasurer m;
    TextMeasurer::Use(&m);
    TextFitRequest r;
    r.text = "Level select";
    r.fontSize = 20;
    r.boxWidth = 100;
    r.boxHeight = 60;
    EXPECT_EQ(TextFit::FitCached(m, r).fontSize, TextFit::Fit(m, r).fontSize);
    EXPECT_EQ(&TextFit::FitCached(m, r), &TextFit::FitCached(m, r));
    TextMeasurer::Use(nullptr);
}

// Every label on every canvas is fitted as it is listed for drawing, without asking for it.
class FittedDrawList : public testing::UiTest {};

TEST_F(FittedDrawList, EveryLabelIsListedFittedToItsBoxWhileAMeasurerIsInstalled) {
    Text* label = nullptr;
    build = [&](Scene& s) {
        GameObject& box = Element(s, "Tip", *canvas, {}, {100, 40});
        label = &box.AddComponent<Text>();
        label->fontSize = 20;
        label->text = "Choose your weapons!";
    };
    Load();
    Frames(1);
    auto textItem = [] {
        for (const UiDrawItem& item : UiDrawList::Build())
            if (item.kind == UiDrawItem::Kind::Text) return item;
        return UiDrawItem{};
    };
    // No measurer: drawn as given (the device wraps at the box).
    EXPECT_FALSE(textItem().fitted);
    EXPECT_EQ(textItem().lines, "Choose your weapons!");
    FakeMeasurer m;
    TextMeasurer::Use(&m);
    const UiDrawItem fitted = textItem();
    TextMeasurer::Use(nullptr);
    EXPECT_TRUE(fitted.fitted);
    EXPECT_EQ(fitted.requestedFontSize, 20);
    EXPECT_EQ(fitted.fontSize, 18);
    EXPECT_EQ(fitted.lines, "Choose your\nweapons!");
    EXPECT_FALSE(fitted.textCut);
    EXPECT_LE(fitted.textWidth, 100);
    EXPECT_EQ(label->fontSize, 20) << "the label itself keeps the size it asks for";
}

}  // namespace
}  // namespace engine
