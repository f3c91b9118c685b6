/*
 * Keeps a picture as one palette index per pixel and draws boxes and text into it. Text finds a
 * glyph for a character and passes its lit pixels to Fill, which goes through Set, where anything
 * outside the picture is dropped, so callers need no clipping of their own. Indices become red,
 * green and blue only in PaletteColour, which reads no picture.
 */
#include "engine/audio/SheetImage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

struct Glyph {
    char c;
    std::array<std::uint8_t, 7> rows;  // five bits each, the leftmost pixel in bit 4
};

constexpr Glyph kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 17, 10, 4, 4, 4}},    {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},      {'_', {0, 0, 0, 0, 0, 0, 31}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {0, 1, 2, 4, 8, 16, 0}},       {'+', {0, 4, 4, 31, 4, 4, 0}},
    {'(', {2, 4, 8, 8, 8, 4, 2}},        {')', {8, 4, 2, 2, 2, 4, 8}},        {'%', {24, 25, 2, 4, 8, 19, 3}},
};

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF. A space has no entry in the table, so it gives null and Text leaves a gap.
const Glyph* Find(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. The buffer is sized from the clamped
// members, which works because the header declares them before pixels_.
SheetImage::SheetImage(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

// x is tested by itself because an x equal to the width would otherwise land on the first pixel of
// the next row.
void SheetImage::Set(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

std::uint8_t SheetImage::At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? pixels_[static_cast<std::size_t>(y * width_ + x)]
                                                         : background;
}

void SheetImage::Fill(int x, int y, int w, int h, std::uint8_t colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, colour);
}

// Six columns a character, five for the glyph and one as a gap, so "10K" at scale 2 is 36 wide,
// last gap included. Keep it in step with the advance in Text.
int SheetImage::TextWidth(std::string_view line, int scale) { return static_cast<int>(line.size()) * 6 * scale; }

int SheetImage::Text(int x, int y, std::string_view line, std::uint8_t colour, int scale) {
    for (char c : line) {
        if (const Glyph* g = Find(c))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[static_cast<std::size_t>(row)] & (16 >> col))
                        Fill(x + col * scale, y + row * scale, scale, scale, colour);
        // Advances even when no glyph was found, so the text stays aligned with TextWidth.
        x += 6 * scale;
    }
    return x;
}

std::array<std::uint8_t, 3> SheetImage::PaletteColour(int index) {
    if (index < SheetImage::levels) {
        // Black, purple, red, orange, pale yellow: loudness reads as heat.
        static constexpr float stops[][3] = {{0, 0, 4}, {80, 18, 123}, {182, 54, 121}, {251, 136, 97}, {252, 253, 191}};
        // Spreads the levels over the four spans between the five stops: index 100 gives u = 2.01,
        // so k = 2, f = 0.01 and the colour {183, 55, 121}.
        const float u = static_cast<float>(index) / (SheetImage::levels - 1) * 4.0f;
        // Index 199 gives u = 4; capping k at 3 keeps k + 1 inside the stops, and f = 1 then
        // yields the last stop exactly.
        const int k = std::min(3, static_cast<int>(u));
        const float f = u - static_cast<float>(k);
        std::array<std::uint8_t, 3> c{};
        for (int i = 0; i < 3; ++i)
            c[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(std::lround(stops[k][i] + (stops[k + 1][i] - stops[k][i]) * f));
        return c;
    }
    switch (index) {
        case SheetImage::background: return {24, 24, 30};
        case SheetImage::text: return {235, 235, 235};
        case SheetImage::faint: return {110, 110, 120};
        case SheetImage::accent: return {120, 200, 255};
        case SheetImage::warning: return {255, 90, 70};
        default: return {0, 0, 0};
    }
}

}  // namespace engine
