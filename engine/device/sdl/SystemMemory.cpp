#include "engine/device/sdl/SystemMemory.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>
#define COOPSHOT_GLIBC_MALLOC 1
#endif

namespace engine::sdl {

void ReturnLargeBuffersWhenFreed() {
#ifdef COOPSHOT_GLIBC_MALLOC
    // By default the threshold grows up to 32 MB as large blocks are freed, after which a
    // freed raster stays in the heap (20-30 MB of a level's peak). Fixed, it stays small.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    // A heap top this much larger than in use is given back at once.
    mallopt(M_TRIM_THRESHOLD, 4 * kOwnMappingBytes);
#endif
}

void TrimFreedMemory() {
#ifdef COOPSHOT_GLIBC_MALLOC
    malloc_trim(0);
#endif
}

}  // namespace engine::sdl
