// Art and text far bigger than anything the game ships must neither take the machine's memory
// nor hang a frame: the picture is refused and the text cut, each with one warning.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/device/sdl/SpriteRasterCache.h"
#include "engine/device/sdl/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/device/sdl/SdlFixture.h"

namespace engine::testing {
namespace {

/// Collects every warning written while it lives.
struct Warnings {
    std::vector<std::string> lines;
    // The sink is a single global slot holding `this`, so two of these must not overlap: the
    // second would take over the first's lines, and whichever ends first would remove the sink for
    // both.
    Warnings() {
        Debug::SetSink([this](Debug::Level level, const std::string& line) {
            if (level == Debug::Level::Warning) lines.push_back(line);
        });
    }
    ~Warnings() { Debug::SetSink(nullptr); }
    int Mentioning(const std::string& what) const {
        // Counts lines, not occurrences: a warning that names `what` twice still adds one.
        int n = 0;
        for (const auto& l : lines) n += l.find(what) != std::string::npos;
        return n;
    }
};

struct HugeArtCase {
    // Becomes the end of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    std::string rootAttributes;  // of the <svg> element
};

class HugeArt : public SdlDeviceTest, public ::testing::WithParamInterface<HugeArtCase> {};

TEST_P(HugeArt, IsRefusedWithOneWarningInsteadOfAllocatingGigabytes) {
    const auto file = dir / "huge.svg";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the scene loads it.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << GetParam().rootAttributes
                        << "><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/></svg>\n";
    Warnings warnings;
    build = [&](Scene& s) {
        AddCamera(s);
        AddSprite(s, "Huge", SpriteLibrary::Load(file.string()), {0, 0, 0});
        AddSprite(s, "Normal", Square("normal", "#0000ff"), {3, 0, 0}, 1);
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    // Several frames, so that a warning repeated on each draw would push the count below past one.
    Frames(5);
    EXPECT_EQ(warnings.Mentioning("huge.svg"), 1) << "warned once, not per frame";
    EXPECT_EQ(device->renderer().sprites().rasterCount(), 1u) << "only the normal sprite";
    EXPECT_FALSE(Find(Read(), Blue).empty()) << "the rest of the frame is drawn";
    // The huge picture's rectangle is the one red thing in the scene, so any red would mean it was
    // drawn after all.
    EXPECT_TRUE(Find(Read(), Red).empty());
}

// The first case is vast in both directions, the second just in width: 100000 by 100 is ten
// million square units against a million million. A check on total area alone could let the second
// through.
INSTANTIATE_TEST_SUITE_P(
    Pictures, HugeArt,
    ::testing::Values(HugeArtCase{"view_box_of_a_million_units", "viewBox=\"0 0 1000000 1000000\""},
                      HugeArtCase{"width_of_a_hundred_thousand", "width=\"100000\" height=\"100\""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SdlDeviceTest, AnSvgFileOfManyMegabytesIsNotRead) {
    const auto file = dir / "bloated.svg";
    {
        // The inner block closes the stream, so everything is on disk before the load below.
        std::ofstream out(file);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><!--";
        // The filler alone is as long as the limit, so the tags around it take the file over. The
        // picture itself is a plain 100-unit square, leaving the byte count as the reason to
        // refuse it.
        out << std::string(sdl::SpriteRasterCache::kMaxSvgBytes, 'x');
        out << "--><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/></svg>\n";
    }
    Warnings warnings;
    build = [&](Scene& s) {
        AddCamera(s);
        AddSprite(s, "Bloated", SpriteLibrary::Load(file.string()), {0, 0, 0});
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(3);
    EXPECT_EQ(warnings.Mentioning("bloated.svg"), 1);
    EXPECT_EQ(device->renderer().sprites().rasterCount(), 0u);
}

TEST_F(SdlDeviceTest, AMegabyteLabelIsCutAndDrawnWithOneWarning) {
    // Eight bytes at a time, the loop stops at exactly 1,048,576 bytes after 131,072 rounds.
    std::string huge;
    while (huge.size() < (1u << 20)) huge += "Chicken ";
    Warnings warnings;
    build = [&](Scene& s) {
        AddCamera(s);
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        auto& label = s.CreateObject("Label", &canvas.transform());
        label.AddComponent<RectTransform>().sizeDelta = {1600, 900};
        auto& text = label.AddComponent<Text>();
        text.text = huge;
        text.fontSize = 24;
        text.outline = true;
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(3);
    // Matches the wording of the warning, so a change to that message must be made here too.
    EXPECT_EQ(warnings.Mentioning("bytes is drawn cut"), 1);
    // Shows that the label was shortened and still drawn, not dropped.
    EXPECT_GT(Find(Read(), Lit).count, 1000);
}

TEST(TextClip, CutsOnACharacterBoundary) {
    // The cache is never opened here, so Clip has to do its work without a loaded font.
    sdl::TextCache cache(nullptr, sdl::TextCache::kDefaultFont, sdl::TextCache::kDefaultBoldFont);
    Warnings warnings;
    std::string accents;
    while (accents.size() < 3 * sdl::TextCache::kMaxTextBytes) accents += "\xC3\xA9";  // é
    const std::string_view cut = cache.Clip(accents);
    EXPECT_LE(cut.size(), sdl::TextCache::kMaxTextBytes);
    // Each character takes two bytes, so stepping back to a boundary costs at most one byte: the
    // cut is kMaxTextBytes long, or one less if that is odd. A shorter result would mean text was
    // thrown away needlessly.
    EXPECT_GT(cut.size(), sdl::TextCache::kMaxTextBytes - 2);
    EXPECT_EQ(cut.size() % 2, 0u) << "no half character at the end";
    // Text within the limit comes back whole and adds no warning, as the final count of one
    // confirms.
    EXPECT_EQ(cache.Clip("short"), "short");
    // The same long text again: it is cut a second time but must not be warned about twice.
    cache.Clip(accents);
    EXPECT_EQ(warnings.Mentioning("drawn cut"), 1);
}

}  // namespace
}  // namespace engine::testing
