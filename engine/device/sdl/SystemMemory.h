#pragma once
// Keeping the process lean: the C library hands large freed buffers (rasters, textures,
// decoded sound) back to the system instead of keeping them for later, and what it keeps
// after a scene's art changed is trimmed. Does nothing where the C library has no such knobs.

namespace engine::sdl {

/// Blocks of this many bytes and up are mapped on their own, and unmapped when freed.
inline constexpr int kOwnMappingBytes = 128 * 1024;

/// Call once, early (before the first large allocations).
void ReturnLargeBuffersWhenFreed();
/// Gives memory freed so far back to the system (a few milliseconds; after a scene loads).
void TrimFreedMemory();

}  // namespace engine::sdl
