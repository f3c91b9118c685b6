/*
 * Holds the one library in use and passes lookups on to it, remembering which missing names were
 * already reported.
 */
#include "engine/audio/Clips.h"

#include <set>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {
const AudioLibrary* current = nullptr;
std::set<std::string, std::less<>> reported;
}  // namespace

void Clips::Use(const AudioLibrary* library) {
    current = library;
    // Another library may lack other names, so warnings start afresh.
    reported.clear();
}

const AudioLibrary* Clips::library() { return current; }

const AudioClip* Clips::Find(std::string_view name) {
    const AudioClip* clip = current ? current->Find(name) : nullptr;
    // The insert succeeds only for a new name.
    if (!clip && current && reported.insert(std::string(name)).second)
        Debug::Warning(fmt::format("sound '{}' is not in the sound set", name));
    return clip;
}

}  // namespace engine
