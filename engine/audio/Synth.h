#pragma once
// Builds a sound effect from a recipe: layered tones, mixed, repeated in bursts, peak-normalised.
//
// Recipe fields: "duration" (seconds of one burst, required), "layers" (1-16 tones, required),
// "volume" (peak level, default 0.8), "seed" (noise seed, default 1), "loop" (build a seamless
// loop), "repeat" {"count", "gap"} (bursts and the silence between them), "comment".
// Each layer: "wave" (sine, square, saw, triangle, noise), "freq" (Hz or [start, end]), "curve"
// (exp, linear), "slideTime", "bend" {"semitones", "time"} (the pitch starts that far off and
// settles with that time constant), "jitter" (random pitch wander, semitones), "volume", "duty",
// "vibrato" {"rate", "depth"}, "envelope" {"attack", "decay", "sustain", "release"},
// "lowpass"/"highpass" (Hz or [start, end]), "resonance", "drive", "formants" (1-5 bands
// {"freq" (Hz or [start, end]), "width" (Hz), "gain"} the tone is heard through, as a voice is
// through its vowel), "start" and "length" (seconds within the burst).
//
// In the game's sound file the clip's class sets its level instead of "volume" (see AudioLibrary).
//
// A clip is `count × duration + (count − 1) × gap` long; a loop also keeps the gap after the last
// burst, so its rhythm carries on across the seam.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

class Synth final {
public:
    /// Renders the recipe into a clip called `name`; the same recipe gives the same samples every time.
    /// `fieldPath` names the recipe in messages ("clips.win"; empty when the recipe is the whole document).
    static ClipResult Render(std::string name, const nlohmann::json& recipe, int sampleRate = 44100,
                             std::string_view fieldPath = {});
};

}  // namespace engine
