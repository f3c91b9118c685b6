// Preloaded into a program (LD_PRELOAD) to time its frames from outside: records the moment
// each SDL_RenderPresent returns and the time spent in SDL_Delay between presents, and writes
// them at exit to $PRESENT_TIMER_OUT as "present_ms slept_ms" lines (CLOCK_MONOTONIC, so a
// parent can compare them with its own clock). Works on any build of the game, old or new.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double* stamps;
static double* slept;
static size_t count, capacity;
static double sleptSinceLast;

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (count == capacity) {
        capacity = capacity ? capacity * 2 : 4096;
        stamps = realloc(stamps, capacity * sizeof *stamps);
        slept = realloc(slept, capacity * sizeof *slept);
        if (!stamps || !slept) abort();
    }
    stamps[count] = NowMs();
    slept[count] = sleptSinceLast;
    sleptSinceLast = 0;
    ++count;
}

void SDL_Delay(uint32_t ms) {
    static void (*real)(uint32_t);
    if (!real) real = (void (*)(uint32_t))dlsym(RTLD_NEXT, "SDL_Delay");
    const double start = NowMs();
    real(ms);
    sleptSinceLast += NowMs() - start;
}

__attribute__((destructor)) static void Dump(void) {
    const char* path = getenv("PRESENT_TIMER_OUT");
    if (!path) return;
    FILE* f = fopen(path, "w");
    if (!f) return;
    for (size_t i = 0; i < count; ++i) fprintf(f, "%.3f %.3f\n", stamps[i], slept[i]);
    fclose(f);
}
