/*
 * Keeps one global pointer, null at first, which Use replaces and current returns.
 */
#include "engine/render/SpriteSampler.h"

namespace engine {
namespace {
SpriteSampler* installed = nullptr;
}  // namespace

SpriteSampler* SpriteSampler::current() { return installed; }

void SpriteSampler::Use(SpriteSampler* sampler) { installed = sampler; }

}  // namespace engine
