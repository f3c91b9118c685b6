// Damaged cache files for both caches: the raster kept for a background and the set of sounds.
// Any bytes read as a miss or as a usable entry, without a fault, and never throw. The first
// byte picks the cache (bit 0) and whether the rest is wrapped in a sound header and key made
// for the entry (bit 1), so the payload's own checks are reached past the checksum.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/ClipCache.h"
#include "engine/core/CacheFile.h"
#include "engine/device/sdl/RasterDiskCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kW = 512, kH = 512;  // just large enough to be kept
const std::string kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"/>";

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / fmt::format("coopshot-fuzz-caches-{}", ::getpid());
        std::filesystem::create_directories(f);
        engine::sdl::RasterDiskCache::SetFolder(f);
        engine::ClipCache::SetFolder(f);
        return f;
    }();
    return folder;
}

void Put(const std::filesystem::path& file, const char* data, std::size_t size) {
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary).write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    if (size == 0) return 0;
    Folder();
    const bool raster = (data[0] & 1) != 0, wrapped = (data[0] & 2) != 0;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const std::size_t restSize = size - 1;
    if (raster) {
        const auto file = engine::sdl::RasterDiskCache::FileFor(kSvg, kW, kH, false, false);
        if (wrapped) {
            // The key the reader expects is the one a real store writes: take it from a real file.
            static const std::string key = [&] {
                SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
                engine::sdl::RasterDiskCache::Store(file, s);
                SDL_FreeSurface(s);
                std::ifstream in(file, std::ios::binary);
                std::uint32_t keyBytes = 0;
                in.seekg(24);
                in.read(reinterpret_cast<char*>(&keyBytes), 4);
                std::string k(keyBytes, '\0');
                in.seekg(static_cast<std::streamoff>(engine::CacheFile::HeaderBytes()));
                in.read(k.data(), static_cast<std::streamsize>(k.size()));
                return k;
            }();
            const auto bytes = engine::CacheFile::Encode({"raster", 2, 1u << 30}, key, rest, restSize);
            Put(file, bytes.data(), bytes.size());
        } else {
            Put(file, rest, restSize);
        }
        if (SDL_Surface* s = engine::sdl::RasterDiskCache::Load(kSvg, kW, kH, false, false)) {
            fuzz::Expect(s->w == kW && s->h == kH && s->format->BytesPerPixel == 4, "a raster read is the size asked");
            SDL_FreeSurface(s);
        }
        return 0;
    }
    const std::uint64_t key = 0x0123456789abcdefull;
    if (wrapped) {
        const auto bytes =
            engine::CacheFile::Encode({"clips", 2, 1u << 30}, fmt::format("clips {:016x}", key), rest, restSize);
        Put(engine::ClipCache::FileFor(), bytes.data(), bytes.size());
    } else {
        Put(engine::ClipCache::FileFor(), rest, restSize);
    }
    engine::ClipCache::ClipSet clips;
    if (engine::ClipCache::Read(key, clips))
        for (const auto& [name, clip] : clips)
            fuzz::Expect(clip.sampleRate > 0 && name == clip.name, "a clip read has a rate and its own name");
    return 0;
}
