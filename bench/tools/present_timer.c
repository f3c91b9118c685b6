// Preloaded into a program (LD_PRELOAD) to time its frames from outside: records the moment
// each SDL_RenderPresent returns and the time the presenting thread slept between presents, and
// writes them at exit to $PRESENT_TIMER_OUT as "present_ms slept_ms" lines (CLOCK_MONOTONIC, so
// a parent can compare them with its own clock). Works on any build of the game, old or new.
//
// Every way a program sleeps is counted: SDL_Delay, nanosleep (std::this_thread::sleep_for),
// clock_nanosleep (sleep_until) and usleep. Only the thread that presents counts, so a sound or
// loader thread's sleeps never pass for frame slack; a sleep nested in another (SDL_Delay calls
// nanosleep) counts once.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double* stamps;
static double* slept;
static size_t count, capacity;
static double sleptSinceLast;
static pthread_t presenter;
static int presenterKnown;
static __thread int sleepDepth;

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void* Real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) abort();
    return f;
}

// Brackets one sleep: returns its start, or a negative value when it must not count.
static double SleepBegins(void) {
    if (sleepDepth++ > 0) return -1;
    if (!presenterKnown || !pthread_equal(pthread_self(), presenter)) return -1;
    return NowMs();
}

static void SleepEnds(double start) {
    --sleepDepth;
    if (start >= 0) sleptSinceLast += NowMs() - start;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))Real("SDL_RenderPresent");
    real(renderer);
    if (!presenterKnown) {
        presenter = pthread_self();
        presenterKnown = 1;
    }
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
    if (!real) real = (void (*)(uint32_t))Real("SDL_Delay");
    const double start = SleepBegins();
    real(ms);
    SleepEnds(start);
}

int nanosleep(const struct timespec* request, struct timespec* remaining) {
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))Real("nanosleep");
    const double start = SleepBegins();
    const int result = real(request, remaining);
    SleepEnds(start);
    return result;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* request, struct timespec* remaining) {
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))Real("clock_nanosleep");
    const double start = SleepBegins();
    const int result = real(clock, flags, request, remaining);
    SleepEnds(start);
    return result;
}

int usleep(useconds_t microseconds) {
    static int (*real)(useconds_t);
    if (!real) real = (int (*)(useconds_t))Real("usleep");
    const double start = SleepBegins();
    const int result = real(microseconds);
    SleepEnds(start);
    return result;
}

__attribute__((destructor)) static void Dump(void) {
    const char* path = getenv("PRESENT_TIMER_OUT");
    if (!path) return;
    FILE* f = fopen(path, "w");
    if (!f) return;
    for (size_t i = 0; i < count; ++i) fprintf(f, "%.3f %.3f\n", stamps[i], slept[i]);
    fclose(f);
}
