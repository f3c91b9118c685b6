/*
 * Holds the process-wide device pointer and a counter that every SetDevice raises, even for the
 * same device or nullptr.
 */
#include "engine/audio/Audio.h"

namespace engine {
namespace {
AudioDevice* current = nullptr;
unsigned deviceGeneration = 0;
}  // namespace

void Audio::SetDevice(AudioDevice* device) {
    current = device;
    ++deviceGeneration;
}
unsigned Audio::generation() { return deviceGeneration; }
AudioDevice* Audio::Device() { return current; }

}  // namespace engine
