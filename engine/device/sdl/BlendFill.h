#pragma once
// A rectangle of one colour blended over a surface of four-byte pixels (blue first), with the
// software renderer's own arithmetic, so the picture is the same to the bit; SDL fills it one
// pixel at a time on one thread, ours by rows from tables, on several threads when large.
#include <SDL.h>

namespace engine::sdl {

/// Blends `color` (its alpha the opacity) over `rect` within `clip`; false when the target's
/// layout is not one it writes (nothing is drawn then).
bool BlendFill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);

}  // namespace engine::sdl
