#pragma once
// Text through SDL2_ttf: one texture per string, size, style and colour, kept while used.
// A label's texture is made already coloured, with its outline and drop shadow baked in, so
// drawing it is one unmodulated copy (the software renderer's colour-modulated blit costs
// about three plain ones, and an outlined label used to take six of them).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {

/// How a label looks: its colour (opaque; the alpha is applied when it is drawn), and the
/// outline and drop shadow drawn behind it. Offsets are whole pixels.
struct TextStyle {
    SDL_Color color{255, 255, 255, 255};
    bool outline = false;
    SDL_Color outlineColor{0, 0, 0, 255};
    int outlinePx = 1;
    bool shadow = false;
    int shadowPx = 1;
};

class TextCache final {
public:
    /// Debian's DejaVu Sans; the font path is a setting (--font or COOPSHOT_FONT).
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Longer texts are cut here (SDL_ttf takes minutes to lay out a megabyte, on every frame it
    /// is drawn); the game's longest line is well under a hundred bytes.
    static constexpr std::size_t kMaxTextBytes = 4096;

    TextCache(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Checks that the font opens; on failure `error` names the path and the setting.
    bool Open(std::string& error);

    using Style = TextStyle;
    struct Rendered {
        SDL_Texture* texture = nullptr;
        /// The glyphs' box, which layout lines up.
        int width = 0, height = 0;
        /// Where the texture's top left lies from the glyph box's (outline and shadow stick out).
        int offsetX = 0, offsetY = 0;
        int textureWidth = 0, textureHeight = 0;
    };
    enum class Align { Left = 0, Center = 1, Right = 2 };
    /// The text in `style`; wraps at wrapWidth if > 0 and at every '\n', lining the lines up as
    /// `align` says.
    Rendered Get(std::string_view text, int pixelSize, bool bold, int wrapWidth = 0, Align align = Align::Left,
                 const Style& style = {});
    /// The text on one line: its width and height in pixels.
    bool Measure(std::string_view text, int pixelSize, bool bold, int& w, int& h);
    /// The distance between the tops of two lines of the font.
    int LineSkip(int pixelSize, bool bold);
    void EndFrame();
    void Clear();
    /// The text as drawn: cut to kMaxTextBytes on a character boundary (with one warning).
    std::string_view Clip(std::string_view text);

private:
    TTF_Font* Font(int pixelSize, bool bold);
    SDL_Surface* Compose(SDL_Surface* glyphs, const Style& style, int& offsetX, int& offsetY);
    struct Entry {
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::string fontPath_, boldFontPath_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    std::string text_;
    std::uint64_t frame_ = 0;
    bool warnedLong_ = false;
};

}  // namespace engine::sdl
