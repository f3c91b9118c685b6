#pragma once
// One synthesised voice: an oscillator with pitch slide, bend, jitter and vibrato, shaped by an
// ADSR envelope, filtered (low and high pass, or a bank of formants), softly saturated, and added
// into a sample buffer. Sound effects mix several tones;
// tunes play one tone per note.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
    float attack = 0.002f;  // seconds from silence to full level
    float decay = 0.0f;     // seconds from full level down to `sustain`
    float sustain = 1.0f;   // level held while the tone is gated
    float release = 0.01f;  // seconds from the held level back to silence after the gate
};

/// A resonance of the vocal tract: a band of the spectrum the voice is let through, which can
/// glide over the tone's length (a "bo" that opens into an "aw").
struct Formant {
    float freqStart = 800.0f, freqEnd = 800.0f;  // Hz
    float width = 150.0f;                        // Hz between the band's -3 dB edges
    float gain = 1.0f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float volume = 1.0f;
    float duty = 0.5f;  // square waves: fraction of the cycle spent high
    float freqStart = 440.0f;
    float freqEnd = 440.0f;
    bool exponentialSlide = true;                    // slides sound even across octaves when exponential
    float slideTime = 0.0f;                          // seconds the slide takes; 0 = the whole tone
    bool pitchedNoise = false;                       // noise with a frequency holds each random value for a cycle
    float vibratoRate = 0.0f;                        // Hz
    float vibratoDepth = 0.0f;                       // semitones either way
    float lowpassStart = 0.0f, lowpassEnd = 0.0f;    // Hz, 0 = no filter
    float highpassStart = 0.0f, highpassEnd = 0.0f;  // Hz, 0 = no filter
    float resonance = 0.707f;                        // filter Q
    float drive = 1.0f;                              // 1 = clean; higher saturates (punchier shots)
    float bendSemitones = 0.0f;                      // pitch starts this far off and falls back onto the slide ...
    float bendTime = 0.02f;         // ... with this time constant (seconds): a voice's quick inflection
    float jitter = 0.0f;            // random pitch wander, semitones either way: a rough, raspy voice
    std::vector<Formant> formants;  // when set, the tone is heard through these bands (a voice)
    Envelope envelope;

    /// Reads the tone fields of a recipe object (the caller refuses unknown keys). The waveform is
    /// under `waveKey`; `withPitch` reads freq/curve/slideTime too (tunes take the pitch from notes).
    static Tone Parse(JsonReader& reader, std::string_view waveKey, bool withPitch);
    /// The keys Parse reads, for the caller's list of allowed keys.
    static constexpr std::string_view timbreFields[] = {"volume",    "duty",  "vibrato",  "lowpass", "highpass",
                                                        "resonance", "drive", "envelope", "formants"};
    static constexpr std::string_view pitchFields[] = {"freq", "curve", "slideTime", "bend", "jitter"};
    /// Adds the tone into `out` from sample `start`: held for `gateSeconds`, then released.
    /// `freqScale` transposes (notes); `wrap` folds samples past the end back to the start (loops).
    void Render(std::span<float> out, std::size_t start, float gateSeconds, float freqScale, std::uint32_t seed,
                int sampleRate, bool wrap) const;
    /// Samples the tone lasts when gated for `gateSeconds`.
    std::size_t SampleCount(float gateSeconds, int sampleRate) const;
};

}  // namespace engine
