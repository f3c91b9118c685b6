/*
 * Turns a JSON recipe into a finished clip in two stages: the whole recipe is parsed and
 * range-checked first, and samples are made only if that left no error. RenderBursts then adds
 * each layer of each burst into one shared buffer through Tone::Render. ClipFinish treats the
 * ends, as a loop or as a one-shot, and sets the peak last. A loop is rendered longer than its
 * final length, because closing it needs extra samples to blend.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/ClipFinish.h"
#include "engine/audio/Tone.h"
#include "engine/core/JsonReader.h"

namespace engine {
namespace {

// One tone placed within a burst; `start` and `length` are seconds, and `length` includes the
// envelope's release.
struct Layer {
    Tone tone;
    float start = 0.0f;
    float length = 0.0f;
};

struct SoundRecipe {
    float duration = 0.0f;
    float volume = 0.8f;
    std::uint32_t seed = 1;
    bool loop = false;
    int count = 1;
    float gap = 0.0f;
    std::vector<Layer> layers;
};

Layer ParseLayer(JsonReader& r, float duration) {
    static constexpr std::string_view toneFields[] = {"freq",      "curve", "slideTime", "bend",    "jitter",
                                                      "volume",    "duty",  "vibrato",   "lowpass", "highpass",
                                                      "resonance", "drive", "envelope",  "formants"};
    r.AllowOnly({"wave", "start", "length"}, toneFields);
    Layer layer;
    layer.tone = Tone::Parse(r, "wave", true);
    layer.start = r.Number("start", 0.0f, 0.0f, duration);
    // Without a length the layer fills the rest of the burst: a start of 0.2 in a 0.5 s burst
    // gives 0.3 s.
    layer.length = r.Number("length", duration - layer.start, 0.001f, duration);
    // The 1e-4 s slack keeps float rounding from refusing a layer that ends exactly with its
    // burst.
    if (r.ok() && layer.start + layer.length > duration + 1e-4f)
        r.Fail("length", fmt::format("at most the burst's duration minus start ({:.3f} s)", duration - layer.start));
    // RenderBursts subtracts the release from the length to get the gate, so a longer release
    // would make the gate negative.
    if (r.ok() && layer.tone.envelope.release > layer.length)
        r.Object("envelope").Fail("release", fmt::format("at most the layer's length ({:.3f} s)", layer.length));
    return layer;
}

SoundRecipe Parse(JsonReader& r) {
    static constexpr std::string_view more[] = {"layers", "comment"};
    r.AllowOnly({"duration", "volume", "seed", "loop", "repeat"}, more);
    SoundRecipe s;
    s.duration = r.RequiredNumber("duration", 0.005f, 30.0f);
    s.volume = r.Number("volume", 0.8f, 0.01f, 0.98f);
    s.seed = static_cast<std::uint32_t>(r.Integer("seed", 1, 0, 1 << 30));
    s.loop = r.Flag("loop", false);
    JsonReader repeat = r.Object("repeat");
    repeat.AllowOnly({"count", "gap"});
    s.count = repeat.Integer("count", 1, 1, 64);
    s.gap = repeat.Number("gap", 0.0f, 0.0f, 10.0f);
    for (JsonReader& layer : r.Objects("layers", 1, 16)) {
        // Once a field has failed, s.duration may not be usable as a limit for the layers, so
        // parsing stops here.
        if (!r.ok()) break;
        s.layers.push_back(ParseLayer(layer, s.duration));
    }
    return s;
}

// A layer that is still sounding at the end of its burst (no release) keeps going for the
// crossfade length in a loop's last burst, so the loop's end can blend into its start.
bool Sustained(const Layer& layer) { return layer.tone.envelope.release < 0.001f; }

std::vector<float> RenderBursts(const SoundRecipe& s, std::size_t total, std::size_t extension, int sampleRate) {
    std::vector<float> buffer(total + extension, 0.0f);
    const float period = s.duration + s.gap;
    const float extra = static_cast<float>(extension) / static_cast<float>(sampleRate);
    for (int k = 0; k < s.count; ++k) {
        for (std::size_t j = 0; j < s.layers.size(); ++j) {
            const Layer& layer = s.layers[j];
            const bool last = k == s.count - 1;
            // The release plays after the gate, so a 0.3 s layer with a 0.1 s release is held for
            // 0.2 s and still ends on time. `extra` is 0 for one-shots, whose extension is 0.
            const float gate = layer.length - layer.tone.envelope.release + (last && Sustained(layer) ? extra : 0.0f);
            const auto at = static_cast<std::size_t>(
                std::lround((static_cast<float>(k) * period + layer.start) * static_cast<float>(sampleRate)));
            // Gives every layer of every burst its own noise. With at most 16 layers, steps of 131
            // per burst cannot collide: seed 1 gives 7919 for the first layer and 8050 for the
            // same layer one burst later.
            const std::uint32_t seed =
                s.seed * 7919u + static_cast<std::uint32_t>(k) * 131u + static_cast<std::uint32_t>(j);
            layer.tone.Render(buffer, at, gate, 1.0f, seed, sampleRate, false);
        }
    }
    return buffer;
}

}  // namespace

ClipResult Synth::Render(std::string name, const nlohmann::json& recipe, int sampleRate, std::string_view fieldPath) {
    ClipResult result;
    JsonReader reader(recipe, std::string(fieldPath), result.error);
    const SoundRecipe s = Parse(reader);
    if (!result.ok()) return result;

    const float count = static_cast<float>(s.count);
    // Three bursts of 0.2 s with 0.1 s gaps last 0.9 s as a loop but 0.8 s as a one-shot, which
    // drops the final gap.
    const float seconds = s.loop ? count * (s.duration + s.gap) : count * s.duration + (count - 1) * s.gap;
    const auto total = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
    const std::size_t extension = s.loop ? ClipFinish::CrossfadeSamples(total, sampleRate) : 0;
    std::vector<float> buffer = RenderBursts(s, total, extension, sampleRate);
    if (s.loop)
        ClipFinish::CloseLoop(buffer, total);
    else
        ClipFinish::Declick(buffer, sampleRate);
    // Comes last because the mix of layers and the treatment of the ends both change the peak.
    ClipFinish::Normalize(buffer, s.volume);

    result.clip.name = std::move(name);
    result.clip.sampleRate = sampleRate;
    result.clip.samples = std::move(buffer);
    result.clip.loopable = s.loop;
    return result;
}

}  // namespace engine
