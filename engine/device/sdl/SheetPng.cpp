/*
 * Copies a sheet's palette indices into a temporary SDL surface, gives it the matching 256 colours
 * and has SDL_image encode it to disk.
 */
#include "engine/device/sdl/SheetPng.h"

#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

namespace engine::sdl {

std::string SaveSheetPng(const SheetImage& image, const std::filesystem::path& file) {
    // The deleter frees the surface on every return below, failed or not.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 8, SDL_PIXELFORMAT_INDEX8), SDL_FreeSurface);
    if (!surface)
        return fmt::format("{}: no picture of {}x{} could be made ({})", file.string(), image.width(), image.height(),
                           SDL_GetError());
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
        const auto c = SheetImage::PaletteColour(i);
        colours[i] = SDL_Color{c[0], c[1], c[2], 255};
    }
    // Entry i holds the colour of index i, so the pixel bytes can be copied unchanged.
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
    const auto* from = image.pixels().data();
    auto* to = static_cast<Uint8*>(surface->pixels);
    // Row by row, since SDL pads rows to four bytes while the source is packed: at width 10, row 2
    // starts at byte 24 here but 20 there.
    for (int y = 0; y < image.height(); ++y)
        SDL_memcpy(to + y * surface->pitch,
                   from + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()),
                   static_cast<std::size_t>(image.width()));
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        return fmt::format("{}: cannot be written ({})", file.string(), IMG_GetError());
    return {};
}

}  // namespace engine::sdl
