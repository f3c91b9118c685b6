#pragma once
// Draws a turned picture straight into a surface of four-byte pixels (blue first): each pixel
// the turned rectangle covers is sampled from the source between its four nearest texels and
// blended over what is there, in one pass and without a temporary surface. The software
// renderer's own turned copy makes a rotated copy of the picture, and a mask, for every draw.
#include <cstdint>

#include <SDL.h>

namespace engine::sdl {

struct TurnedBlit {
    /// The picture: `pitch` in pixels; four bytes a pixel, blue first (alpha in the top byte
    /// unless `opaque`, where it is taken as full).
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool opaque = false;
    /// Where it lands before turning (target pixels, top-left origin), the point it turns
    /// about, and the angle, clockwise in degrees.
    SDL_FRect box{};
    SDL_FPoint pivot{};
    double degrees = 0;
    bool flipX = false, flipY = false;
    /// Colour and alpha modulation (255: none).
    SDL_Color mod{255, 255, 255, 255};

    /// Blends into `target` (ARGB8888 or RGB888) within `clip`; false if the target's layout
    /// is not one it can write (nothing is drawn then).
    bool Draw(SDL_Surface* target, const SDL_Rect& clip) const;
};

}  // namespace engine::sdl
