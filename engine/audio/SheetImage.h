#pragma once
// A small indexed-colour picture for the sound sheet: filled boxes and upper-case text in a
// built-in 5×7 pixel font; a PictureWriter (the device's) saves it. The first 200 colours run from silence (black)
// through purple and orange to loud (pale yellow); the named ones follow.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SheetImage final {
public:
    static constexpr std::uint8_t levels = 200;
    static constexpr std::uint8_t background = 200, text = 201, faint = 202, accent = 203, warning = 204;

    SheetImage(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void Set(int x, int y, std::uint8_t colour);
    std::uint8_t At(int x, int y) const;
    void Fill(int x, int y, int w, int h, std::uint8_t colour);
    /// Draws `line` with its top left at (x, y), each font pixel `scale` pixels square; lower case
    /// is drawn as upper case, characters the font lacks as blanks. Returns the x after the text.
    int Text(int x, int y, std::string_view line, std::uint8_t colour, int scale = 1);
    static int TextWidth(std::string_view line, int scale = 1);

    /// The picture's colour indices, row by row.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// The red, green and blue of a colour index.
    static std::array<std::uint8_t, 3> PaletteColour(int index);

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

/// Saves a picture as a PNG file; returns "" or one line saying why it could not be written.
using PictureWriter = std::function<std::string(const SheetImage& image, const std::filesystem::path& file)>;

}  // namespace engine
