/*
 * Blends one colour over the part of a rectangle that lies inside both the clip and the surface.
 * The colour's share is computed once and the destination's share comes from a 256-entry table.
 * Bands of rows then add the two per pixel.
 */
#include "engine/device/sdl/BlendFill.h"

#include <cstdint>

#include "engine/device/sdl/RowBands.h"

namespace engine::sdl {

bool BlendFill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    if (!target) return false;
    const Uint32 format = target->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect area{0, 0, target->w, target->h};
    // An empty overlap is a success with nothing to draw.
    if (!SDL_IntersectRect(&area, &clip, &area) || !SDL_IntersectRect(&area, &rect, &area)) return true;
    // As SDL blends: the colour premultiplied, what is there kept by the rest, both truncated.
    const unsigned a = color.a, keep = 255 - a;
    const std::uint32_t r = color.r * a / 255, g = color.g * a / 255, b = color.b * a / 255;
    // With alpha 128, keep is 127: a channel of 200 becomes 200 * 127 / 255 = 99, and a source
    // channel of 255 adds 128, giving 227. Both parts truncate, so a sum cannot pass 255 and carry
    // into the next channel.
    std::uint8_t kept[256];
    for (unsigned v = 0; v < 256; ++v) kept[v] = static_cast<std::uint8_t>(v * keep / 255);
    const bool hasAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    InBands(area.y, area.y + area.h, static_cast<double>(area.w) * area.h, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
            for (int x = area.x; x < area.x + area.w; ++x) {
                const std::uint32_t d = row[x];
                const std::uint32_t da = hasAlpha ? kept[d >> 24] + a : 0;
                row[x] = (da << 24) | ((kept[(d >> 16) & 0xff] + r) << 16) | ((kept[(d >> 8) & 0xff] + g) << 8) |
                         (kept[d & 0xff] + b);
            }
        }
    });
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace engine::sdl
