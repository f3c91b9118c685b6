/*
 * Parses a tone's settings and synthesises it sample by sample into a buffer that other tones may
 * share. In Render each sample runs through a fixed chain: oscillator, formant bands, low pass,
 * high pass, envelope, drive, then volume. Pitch and filter settings are refreshed in small
 * blocks, while phase and filter memory carry on from sample to sample. Render relies on the
 * ranges Parse enforces, such as a bend time, filter Q and drive above zero, so a Tone filled in
 * by hand must respect them too.
 */
#include "engine/audio/Tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#include "engine/core/JsonReader.h"

namespace engine {
namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
// Filter coefficients follow a sliding cutoff in small blocks: per-sample trigonometry would
// dominate the start-up synthesis time, and 32 samples (0.7 ms) is far below audible stepping.
constexpr std::size_t filterBlock = 32;
// Vibrato below 40 Hz moves slowly enough to be stepped every 8 samples; so do bends and jitter.
constexpr std::size_t vibratoBlock = 8;
// Jitter picks a new pitch offset this many times a second and glides between them.
constexpr float jitterRate = 70.0f;

// Local generator so a recipe renders the same samples on every run and machine, whatever
// else in the game draws random numbers.
class NoiseSource final {
public:
    // The seed is scrambled first, so neighbouring seeds such as those of two layers do not start
    // out with similar values.
    explicit NoiseSource(std::uint32_t seed) : state_(Mix(seed)) {}
    // Steps a xorshift generator and keeps the top 24 bits, which a float holds exactly; the
    // result runs from -1 up to just below 1.
    float Bipolar() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    static std::uint32_t Mix(std::uint32_t x) {
        x += 0x9E3779B9u;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        x ^= x >> 16;
        // Zero must never become the state: shifts and xors of zero stay zero, and the noise would
        // be a constant -1.
        return x == 0 ? 0x6D2B79F5u : x;
    }
    std::uint32_t state_;
};

// A second-order filter. Set and SetBand replace only the coefficients and leave the memory in z1_
// and z2_ alone, so a cutoff can glide during a tone without restarting the filter.
class Biquad final {
public:
    void Set(bool highpass, float cutoff, float q, int sampleRate) {
        // Staying below half the sample rate (at most 19845 Hz at 44100) keeps sin(w), and so
        // alpha, positive, which the filter needs to be stable.
        cutoff = std::clamp(cutoff, 10.0f, 0.45f * static_cast<float>(sampleRate));
        const float w = twoPi * cutoff / static_cast<float>(sampleRate);
        const float c = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        // Scales the low pass to a gain of 1 at 0 Hz and the high pass to 1 at half the sample
        // rate; resonance changes the level around the cutoff.
        const float edge = highpass ? (1.0f + c) : (1.0f - c);
        b0_ = edge * 0.5f / a0;
        b1_ = (highpass ? -edge : edge) / a0;
        b2_ = b0_;
        a1_ = -2.0f * c / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    // Band pass with 0 dB at its centre.
    void SetBand(float centre, float width, int sampleRate) {
        centre = std::clamp(centre, 20.0f, 0.45f * static_cast<float>(sampleRate));
        const float w = twoPi * centre / static_cast<float>(sampleRate);
        // Q is centre over width: a band at 800 Hz that is 150 Hz wide gets about 5.3. The limits
        // keep very wide or zero widths from giving an unusable Q.
        const float q = std::max(0.3f, centre / std::max(1.0f, width));
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        b0_ = alpha / a0;
        b1_ = 0.0f;
        b2_ = -alpha / a0;
        a1_ = -2.0f * std::cos(w) / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float Step(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    // These defaults pass the input through unchanged until coefficients are set.
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Band-limiting correction at a waveform's jump: keeps square and saw from sounding harsh
// and aliased at high pitches, at the cost of two comparisons per sample.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Moves by equal ratios, as pitch is heard: halfway from 400 to 1600 is 800, not 1000. An end at
// or below zero has no usable ratio, so the move is linear instead.
float Sweep(float from, float to, float u) {
    if (from <= 0.0f || to <= 0.0f) return from + (to - from) * u;
    return from * std::pow(to / from, u);
}

// Gives the envelope level at a sample position counted from the tone's start. Times are converted
// to samples and their inverses worked out once, so At needs no division per sample.
class EnvelopeShape final {
public:
    EnvelopeShape(const Envelope& e, float gateSeconds, int sampleRate)
        : attack_(e.attack * static_cast<float>(sampleRate)),
          decay_(e.decay * static_cast<float>(sampleRate)),
          sustain_(e.sustain),
          release_(e.release * static_cast<float>(sampleRate)),
          gate_(std::max(0.0f, gateSeconds) * static_cast<float>(sampleRate)),
          perAttack_(Inverse(attack_)),
          perDecay_(Inverse(decay_)),
          perRelease_(Inverse(release_)),
          gateLevel_(Held(gate_)) {}

    float At(float i) const {
        // A gate shorter than the attack releases from the level reached so far, not from full
        // level, so there is no jump.
        if (i < gate_) return Held(i);
        if (release_ <= 0.0f) return 0.0f;
        const float u = std::min(1.0f, (i - gate_) * perRelease_);
        // The squared fall drops quickly and then eases out: halfway through the release a quarter
        // of gateLevel_ is left.
        return gateLevel_ * (1.0f - u) * (1.0f - u);
    }

private:
    // A stage of zero length yields 0 rather than a division by zero; its branch is never entered,
    // so the value does not matter.
    static float Inverse(float x) { return x > 0.0f ? 1.0f / x : 0.0f; }
    float Held(float i) const {
        if (i < attack_) return i * perAttack_;
        i -= attack_;
        if (i < decay_) {
            const float u = 1.0f - i * perDecay_;
            // Halfway through a decay to a sustain of 0.5 the level is 0.5 + 0.5 × 0.25 = 0.625.
            return sustain_ + (1.0f - sustain_) * u * u;
        }
        return sustain_;
    }
    // Members are initialised in this order, and gateLevel_ calls Held, which reads the attack,
    // decay and sustain values and the inverses; it has to stay last.
    float attack_, decay_, sustain_, release_, gate_, perAttack_, perDecay_, perRelease_, gateLevel_;
};

}  // namespace

Tone Tone::Parse(JsonReader& r, std::string_view waveKey, bool withPitch) {
    Tone t;
    // The choice's index is cast straight to Wave, so these names must stay in the order of the
    // enum.
    t.wave = static_cast<Wave>(r.Choice(waveKey, {"sine", "square", "saw", "triangle", "noise"}, -1));
    t.volume = r.Number("volume", 1.0f, 0.0f, 4.0f);
    t.duty = r.Number("duty", 0.5f, 0.01f, 0.99f);
    if (withPitch) {
        // Only noise may leave out the frequency; giving one turns it into pitched noise.
        if (t.wave != Wave::Noise && !r.Has("freq")) r.Fail("freq", "a frequency in Hz");
        t.pitchedNoise = t.wave == Wave::Noise && r.Has("freq");
        std::tie(t.freqStart, t.freqEnd) = r.Span("freq", {440.0f, 440.0f}, 1.0f, 20000.0f);
        t.exponentialSlide = r.Choice("curve", {"exp", "linear"}, 0) == 0;
        t.slideTime = r.Number("slideTime", 0.0f, 0.0f, 60.0f);
        JsonReader bend = r.Object("bend");
        bend.AllowOnly({"semitones", "time"});
        t.bendSemitones = bend.Number("semitones", 0.0f, -24.0f, 24.0f);
        // The minimum keeps Render's division by bendTime away from zero.
        t.bendTime = bend.Number("time", t.bendTime, 0.001f, 5.0f);
        t.jitter = r.Number("jitter", 0.0f, 0.0f, 3.0f);
    }
    std::vector<JsonReader> formants;
    if (r.Has("formants")) formants = r.Objects("formants", 1, 5);
    for (JsonReader& f : formants) {
        f.AllowOnly({"freq", "width", "gain"});
        Formant formant;
        if (!f.Has("freq")) f.Fail("freq", "the band's centre in Hz (or [start, end])");
        std::tie(formant.freqStart, formant.freqEnd) = f.Span("freq", {800.0f, 800.0f}, 50.0f, 12000.0f);
        formant.width = f.Number("width", formant.width, 10.0f, 4000.0f);
        formant.gain = f.Number("gain", 1.0f, 0.0f, 8.0f);
        t.formants.push_back(formant);
    }
    JsonReader vib = r.Object("vibrato");
    vib.AllowOnly({"rate", "depth"});
    t.vibratoRate = vib.Number("rate", 0.0f, 0.0f, 40.0f);
    t.vibratoDepth = vib.Number("depth", 0.0f, 0.0f, 12.0f);
    // The default of 0 lies below the 10 Hz a recipe may ask for, so it can stand for no filter,
    // which Render tests on the start value alone.
    std::tie(t.lowpassStart, t.lowpassEnd) = r.Span("lowpass", {0.0f, 0.0f}, 10.0f, 20000.0f);
    std::tie(t.highpassStart, t.highpassEnd) = r.Span("highpass", {0.0f, 0.0f}, 10.0f, 20000.0f);
    t.resonance = r.Number("resonance", 0.707f, 0.3f, 20.0f);
    t.drive = r.Number("drive", 1.0f, 1.0f, 50.0f);
    JsonReader env = r.Object("envelope");
    env.AllowOnly({"attack", "decay", "sustain", "release"});
    t.envelope.attack = env.Number("attack", t.envelope.attack, 0.0f, 30.0f);
    t.envelope.decay = env.Number("decay", t.envelope.decay, 0.0f, 30.0f);
    t.envelope.sustain = env.Number("sustain", t.envelope.sustain, 0.0f, 1.0f);
    t.envelope.release = env.Number("release", t.envelope.release, 0.0f, 30.0f);
    return t;
}

// The release is added to the gate: 0.2 s held with a 0.1 s release is 13230 samples at 44100 Hz.
// Render takes its length from here, so the two agree.
std::size_t Tone::SampleCount(float gateSeconds, int sampleRate) const {
    return static_cast<std::size_t>(
        std::lround((std::max(0.0f, gateSeconds) + envelope.release) * static_cast<float>(sampleRate)));
}

void Tone::Render(std::span<float> out, std::size_t start, float gateSeconds, float freqScale, std::uint32_t seed,
                  int sampleRate, bool wrap) const {
    const std::size_t n = SampleCount(gateSeconds, sampleRate);
    if (out.empty() || n == 0) return;
    const float rate = static_cast<float>(sampleRate);
    const float f0 = freqStart * freqScale;
    const float f1 = freqEnd * freqScale;
    // At least one sample, since both slide steps divide by it.
    const float slideSamples = std::max(1.0f, (slideTime > 0.0f ? slideTime : static_cast<float>(n) / rate) * rate);
    // Multiplying by this once per sample reaches f1 after slideSamples steps, without a pow for
    // each sample.
    const float expStep = (f0 > 0.0f && f1 > 0.0f) ? std::pow(f1 / f0, 1.0f / slideSamples) : 1.0f;
    const float linStep = (f1 - f0) / slideSamples;
    const bool lowpass = lowpassStart > 0.0f;
    const bool highpass = highpassStart > 0.0f;
    // Divides by tanh(drive) so that a full-scale input still comes out at 1 however hard the tone
    // is driven.
    const float driveNorm = drive > 1.0f ? 1.0f / std::tanh(drive) : 1.0f;
    const EnvelopeShape env(envelope, gateSeconds, sampleRate);
    NoiseSource noise(seed);
    // The jitter has its own stream, so adding it to a tone leaves the tone's noise as it was.
    NoiseSource wander(seed ^ 0x5EEDu);
    Biquad lp, hp;
    // Each formant is two band passes in series: skirts of 12 dB an octave keep the bands apart,
    // as a vocal tract's resonances are, where a single section would blur them into the source.
    std::vector<std::array<Biquad, 2>> bands(formants.size());
    // This draws the first noise value for every waveform, so moving or skipping it would change
    // the samples that plain noise recipes produce.
    float freq = f0, phase = 0.0f, held = noise.Bipolar(), vibrato = 1.0f;
    float jitterFrom = 0.0f, jitterTo = jitter > 0.0f ? wander.Bipolar() * jitter : 0.0f;
    const auto jitterStep = std::max<std::size_t>(1, static_cast<std::size_t>(rate / jitterRate));
    std::size_t jitterSegment = 0;
    // The bend shrinks by this factor once per vibratoBlock, which leaves about 37 % of it after
    // bendTime seconds.
    const float bendDecay = std::exp(-static_cast<float>(vibratoBlock) / (bendTime * rate));
    float bend = bendSemitones;

    for (std::size_t i = 0; i < n; ++i) {
        std::size_t index = start + i;
        // Without wrap the rest of the tone is cut off at the buffer's end; with it the tail lands
        // on the start, as often as needed.
        if (index >= out.size()) {
            if (!wrap) break;
            index %= out.size();
        }
        // Also true at sample 0, so the filters have their coefficients before the first Step.
        if (i % filterBlock == 0) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            if (lowpass) lp.Set(false, Sweep(lowpassStart, lowpassEnd, u), resonance, sampleRate);
            if (highpass) hp.Set(true, Sweep(highpassStart, highpassEnd, u), resonance, sampleRate);
            for (std::size_t b = 0; b < bands.size(); ++b)
                for (Biquad& stage : bands[b])
                    stage.SetBand(Sweep(formants[b].freqStart, formants[b].freqEnd, u), formants[b].width, sampleRate);
        }
        if (i % vibratoBlock == 0 && (vibratoDepth > 0.0f || bendSemitones != 0.0f || jitter > 0.0f)) {
            float semitones = vibratoDepth * std::sin(twoPi * vibratoRate * static_cast<float>(i) / rate) + bend;
            if (jitter > 0.0f) {
                // Checked only every 8 samples: at 44100 Hz a segment is 630 samples, so the
                // change is picked up at 632, where `w` is already 2 / 630.
                if (i / jitterStep != jitterSegment) {
                    jitterSegment = i / jitterStep;
                    jitterFrom = jitterTo;
                    jitterTo = wander.Bipolar() * jitter;
                }
                const float w = static_cast<float>(i % jitterStep) / static_cast<float>(jitterStep);
                semitones += jitterFrom + (jitterTo - jitterFrom) * w;
            }
            // Twelve semitones double the frequency. Bend and jitter are part of this factor too,
            // so `freq` itself follows only the slide.
            vibrato = std::exp2(semitones / 12.0f);
            bend *= bendDecay;
        }
        const float f = freq * vibrato;
        // After slideSamples the frequency stays where the slide ended.
        if (static_cast<float>(i) < slideSamples) freq = exponentialSlide ? freq * expStep : freq + linStep;
        // The cap of half a cycle per sample means the phase passes 1 at most once per step, so a
        // single subtraction below is enough.
        const float dt = std::clamp(f / rate, 0.0f, 0.5f);

        float s = 0.0f;
        switch (wave) {
            case Wave::Sine: s = std::sin(twoPi * phase); break;
            case Wave::Square: {
                // The phase measured from the falling edge, wrapped to start at 0 where `phase`
                // equals `duty`, so the same correction serves both edges.
                float fall = phase + 1.0f - duty;
                if (fall >= 1.0f) fall -= 1.0f;
                s = (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(fall, dt);
            } break;
            case Wave::Saw: s = 2.0f * phase - 1.0f - PolyBlep(phase, dt); break;
            case Wave::Triangle: s = 1.0f - 4.0f * std::fabs(phase - 0.5f); break;
            case Wave::Noise: s = pitchedNoise ? held : noise.Bipolar(); break;
        }
        phase += dt;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            // A new value once per cycle: at 441 Hz and a rate of 44100 each one lasts about 100
            // samples.
            if (pitchedNoise) held = noise.Bipolar();
        }
        // The bands run side by side on the same source and their sum replaces it, so nothing of
        // the unfiltered tone is left.
        if (!bands.empty()) {
            float voiced = 0.0f;
            for (std::size_t b = 0; b < bands.size(); ++b)
                voiced += formants[b].gain * bands[b][1].Step(bands[b][0].Step(s));
            s = voiced;
        }
        if (lowpass) s = lp.Step(s);
        if (highpass) s = hp.Step(s);
        // The envelope comes before the drive, so loud parts saturate more than the fading tail;
        // volume comes after and does not alter the saturation.
        s *= env.At(static_cast<float>(i));
        if (drive > 1.0f) s = std::tanh(drive * s) * driveNorm;
        // Adds instead of assigning, because layers and overlapping tones share the buffer.
        out[index] += s * volume;
    }
}

}  // namespace engine
