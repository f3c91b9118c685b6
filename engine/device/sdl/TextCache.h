#pragma once
// Text through SDL2_ttf: one texture per string, size, style and colour, kept while used.
#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {

class TextCache final {
public:
    /// Debian's DejaVu Sans; the font path is a setting (--font or COOPSHOT_FONT).
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    TextCache(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Checks that the font opens; on failure `error` names the path and the setting.
    bool Open(std::string& error);

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    enum class Align { Left = 0, Center = 1, Right = 2 };
    /// White text (colour is applied as a modulation when drawn); wraps at wrapWidth if > 0,
    /// lining the wrapped lines up as `align` says.
    Rendered Get(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0, Align align = Align::Left);
    /// Width and height the text would take.
    bool Measure(const std::string& text, int pixelSize, bool bold, int& w, int& h);
    void EndFrame();
    void Clear();

private:
    TTF_Font* Font(int pixelSize, bool bold);
    struct Entry {
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::string fontPath_, boldFontPath_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
