#pragma once
// The sound sheet's pictures as PNG files, through SDL_image: 8-bit palette indices, compressed.
#include <filesystem>
#include <string>

#include "engine/audio/SheetImage.h"

namespace engine::sdl {

/// A PictureWriter: returns "" or one line naming the file and why it could not be written.
std::string SaveSheetPng(const SheetImage& image, const std::filesystem::path& file);

}  // namespace engine::sdl
