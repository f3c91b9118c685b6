// Rasterising a level background (3556 x 1000 SVG units, drawn 10 world units tall) at the
// size it is drawn for a 720p and a 1080p window: SDL_image in one pass on one core, and the
// raster cache's strips on several cores. This is most of the wait before a level's first frame.
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "engine/device/sdl/SpriteRasterCache.h"

namespace {

const std::string kBackground = std::string(COOPSHOT_SOURCE_RESOURCES) + "/art/levels/plain_crazy.svg";

int WidthFor(int height) { return static_cast<int>(static_cast<float>(height) * 3.556f + 0.5f); }

void BM_RasteriseOnePass(benchmark::State& state) {
    const int h = static_cast<int>(state.range(0)), w = WidthFor(h);
    for (auto _ : state) {
        SDL_RWops* rw = SDL_RWFromFile(kBackground.c_str(), "rb");
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (!s) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        SDL_FreeSurface(s);
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_RasteriseOnePass)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RasteriseInStrips(benchmark::State& state) {
    const int h = static_cast<int>(state.range(0)), w = WidthFor(h);
    for (auto _ : state) {
        SDL_Surface* s = engine::sdl::SpriteRasterCache::Rasterise(kBackground, w, h);
        if (!s) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        SDL_FreeSurface(s);
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_RasteriseInStrips)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
