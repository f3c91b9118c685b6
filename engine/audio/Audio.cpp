#include "engine/audio/Audio.h"

namespace engine {
namespace {
AudioDevice* current = nullptr;
}

void Audio::SetDevice(AudioDevice* device) { current = device; }
AudioDevice* Audio::Device() { return current; }

}  // namespace engine
