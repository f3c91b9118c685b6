// Compares two screenshots: how many pixels differ by more than a few levels, the largest
// difference, and (optionally) a picture of where they differ. Used to check that a change
// to the renderer leaves what the player sees as it was.
//   png_diff a.png b.png [diff.png]
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: png_diff a.png b.png [diff.png]\n");
        return 2;
    }
    SDL_Surface* a0 = IMG_Load(argv[1]);
    SDL_Surface* b0 = IMG_Load(argv[2]);
    if (!a0 || !b0) {
        fprintf(stderr, "cannot read: %s\n", IMG_GetError());
        return 2;
    }
    SDL_Surface* a = SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_ARGB8888, 0);
    if (a->w != b->w || a->h != b->h) {
        printf("sizes differ: %dx%d vs %dx%d\n", a->w, a->h, b->w, b->h);
        return 1;
    }
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_ARGB8888);
    long over8 = 0, over32 = 0;
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        const Uint32* pa = (const Uint32*)((const Uint8*)a->pixels + y * a->pitch);
        const Uint32* pb = (const Uint32*)((const Uint8*)b->pixels + y * b->pitch);
        Uint32* pd = (Uint32*)((Uint8*)d->pixels + y * d->pitch);
        for (int x = 0; x < a->w; ++x) {
            int m = 0;
            for (int s = 0; s < 24; s += 8) {
                int v = abs((int)((pa[x] >> s) & 255) - (int)((pb[x] >> s) & 255));
                if (v > m) m = v;
            }
            if (m > worst) worst = m;
            if (m > 8) ++over8;
            if (m > 32) ++over32;
            Uint32 g = (Uint32)(m > 8 ? 255 : m * 16);
            pd[x] = 0xff000000u | g << 16 | (m > 32 ? 0 : g) << 8 | (m > 32 ? 0 : g);
        }
    }
    printf("%s vs %s: %ld px differ by more than 8 levels, %ld by more than 32 (of %d); largest %d\n", argv[1], argv[2],
           over8, over32, a->w * a->h, worst);
    if (argc > 3) IMG_SavePNG(d, argv[3]);
    return 0;
}
