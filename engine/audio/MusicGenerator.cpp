/*
 * Turns a JSON recipe into a finished music clip. Parse reads it into a Tune, whose tracks hold
 * note events placed on a grid of steps; ForEachVoice then turns each event into tones with a
 * start, a length and a pitch, and Render has them drawn into one buffer. Problems gather in the
 * result's error while parsing, and Render stops there, so the voices are only ever built from a
 * tune that parsed in full.
 */
#include "engine/audio/MusicGenerator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/ClipFinish.h"
#include "engine/audio/Tone.h"
#include "engine/core/JsonReader.h"

namespace engine {
namespace {

// The letters' order is shared by the names in DrumKind and the slots of DrumKit; a new kind has
// to be added to all three.
constexpr int drumKinds = 5;  // K S H O T

struct NoteEvent {
    int step = 0;
    int steps = 1;
    // A drum kind is its index from 0 to 4 kept as a float, so both sorts of track can use one
    // list.
    std::vector<float> pitches;  // Hz; for drum tracks the drum kinds
};

struct Track {
    bool drums = false;
    Tone tone;
    float gate = 0.85f;
    std::vector<NoteEvent> events;
};

struct Tune {
    float tempo = 120.0f;
    int steps = 0;
    int stepsPerBeat = 4;
    float swing = 0.0f;
    float volume = 0.8f;
    std::uint32_t seed = 1;
    bool loop = true;
    std::vector<Track> tracks;
};

// The pitch slides from f0 to f1 within the first 40 % of the decay: a decay of 0.22 s slides for
// 0.088 s.
Tone DrumTone(Wave wave, float f0, float f1, float decay, float volume) {
    Tone t;
    t.wave = wave;
    t.freqStart = f0;
    t.freqEnd = f1;
    t.slideTime = decay * 0.4f;
    t.volume = volume;
    t.envelope = {0.001f, decay, 0.0f, 0.0f};
    return t;
}

// The kit is fixed so every tune shares one sound; tracks set only its overall level.
const std::array<std::vector<Tone>, drumKinds>& DrumKit() {
    // Built once, on the first call, and shared from then on; users copy a tone before they change
    // it.
    static const std::array<std::vector<Tone>, drumKinds> kit = [] {
        std::array<std::vector<Tone>, drumKinds> k;
        Tone kick = DrumTone(Wave::Sine, 150.0f, 42.0f, 0.22f, 1.0f);
        kick.drive = 2.0f;
        k[0] = {kick};
        Tone snareNoise = DrumTone(Wave::Noise, 0, 0, 0.14f, 0.6f);
        snareNoise.highpassStart = snareNoise.highpassEnd = 1200.0f;
        snareNoise.lowpassStart = snareNoise.lowpassEnd = 9000.0f;
        // A kind may be made of several tones; ForEachVoice starts them all at the same sample.
        k[1] = {snareNoise, DrumTone(Wave::Triangle, 220.0f, 150.0f, 0.07f, 0.5f)};
        Tone hat = DrumTone(Wave::Noise, 0, 0, 0.035f, 0.3f);
        hat.highpassStart = hat.highpassEnd = 7500.0f;
        k[2] = {hat};
        Tone open = DrumTone(Wave::Noise, 0, 0, 0.22f, 0.25f);
        open.highpassStart = open.highpassEnd = 6500.0f;
        k[3] = {open};
        k[4] = {DrumTone(Wave::Sine, 220.0f, 110.0f, 0.22f, 0.8f)};
        return k;
    }();
    return kit;
}

// Splits at white space and drops bars, so "C4 - | E4 ." is four steps. Only a "|" standing by
// itself is dropped. The results are views into `text`, which must outlive them.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i && text.substr(i, j - i) != "|") out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// "C4", "F#3", "Bb5" → Hz (A4 = 440), 0 when the token is not a note.
float NoteFrequency(std::string_view token, int octaveShift) {
    static constexpr int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token.size() > 3 || token[0] < 'A' || token[0] > 'G') return 0.0f;
    int note = semitone[token[0] - 'A'];
    std::size_t i = 1;
    if (token[i] == '#' || token[i] == 'b') note += token[i++] == '#' ? 1 : -1;
    // The octave digit must be the last character. Comparing lengths first also keeps "C#" from
    // being read past its end.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return 0.0f;
    // Octave 4 gives A4 as (4 + 1) * 12 + 9 = 69, the number that stands for 440 Hz on the next
    // line.
    const int midi = (token[i] - '0' + 1 + octaveShift) * 12 + note;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

float DrumKind(std::string_view token) {
    static constexpr std::string_view names = "KSHOT";
    return token.size() == 1 && names.find(token[0]) != std::string_view::npos
               ? static_cast<float>(names.find(token[0]))
               : -1.0f;
}

// One step's token → its pitches (or drum kinds); empty with `bad` set when it is not valid.
std::vector<float> StepPitches(std::string_view token, bool drums, int octave, bool& bad) {
    std::vector<float> out;
    std::size_t from = 0;
    // Running up to and including the size makes a trailing plus yield one more, empty part, so
    // "C4+" is found bad instead of passing as "C4".
    while (from <= token.size()) {
        std::size_t plus = token.find('+', from);
        if (plus == std::string_view::npos) plus = token.size();
        const std::string_view part = token.substr(from, plus - from);
        const float v = drums ? DrumKind(part) : NoteFrequency(part, octave);
        // Zero is a valid drum kind, the kick, but for notes it means that the token was not
        // understood.
        if (drums ? v < 0.0f : v <= 0.0f || v > 20000.0f) bad = true;
        out.push_back(v);
        from = plus + 1;
    }
    return out;
}

// Lays the pattern over the whole tune, repeating it as often as it fits: 16 tokens in a tune of
// 64 steps play four times. Rests add no event and held steps lengthen the one before.
void ParseNotes(JsonReader& r, Track& track, int octave, int totalSteps) {
    // Kept in a local because the tokens point into it.
    const std::string notes = r.RequiredText("notes");
    const std::vector<std::string_view> tokens = Tokens(notes);
    if (!r.ok()) return;
    // The empty test comes first, as the remainder by zero tokens would be undefined.
    if (tokens.empty() || totalSteps % static_cast<int>(tokens.size()) != 0) {
        r.Problem("notes", fmt::format("expected a pattern whose step count divides the tune's {} steps, got {} steps",
                                       totalSteps, tokens.size()));
        return;
    }
    const char* expected = track.drums
                               ? "K, S, H, O or T (joined with +), \"-\" or \".\""
                               : "a note like C4, F#3 or Bb5 (chords joined with +), \"-\" to hold or \".\" to rest";
    // The note a "-" would lengthen, or null after a rest. It points into track.events, whose
    // storage may move when it grows, so it is set anew after each push.
    NoteEvent* open = nullptr;
    for (int s = 0; s < totalSteps && r.ok(); ++s) {
        const std::string_view token = tokens[s % tokens.size()];
        if (token == "-" && open != nullptr && !track.drums) {
            // The hold carries over the pattern's repeat: a "-" in first place lengthens the note
            // that ended the round before. At the very start of the tune there is none, and it
            // rests.
            ++open->steps;
            continue;
        }
        // Once a rest has come, a later "-" rests too: "C4 - . -" is one note of two steps. On
        // drum tracks "-" is always a rest.
        open = nullptr;
        if (token == "-" || token == ".") continue;
        bool bad = false;
        NoteEvent e{s, 1, StepPitches(token, track.drums, octave, bad)};
        if (bad) {
            // Counted from 1 within the pattern as written, not within the tune.
            r.Problem("notes", fmt::format("step {} \"{}\": expected {}", s % tokens.size() + 1, token, expected));
            return;
        }
        track.events.push_back(std::move(e));
        open = &track.events.back();
    }
}

Track ParseTrack(JsonReader& r, int totalSteps) {
    r.AllowOnly({"instrument", "notes", "octave", "gate", "name"}, Tone::timbreFields);
    Track track;
    // The 5 is the place of "drums" in this list, so the two must change together.
    track.drums = r.Choice("instrument", {"sine", "square", "saw", "triangle", "noise", "drums"}, -1) == 5;
    if (track.drums) {
        track.tone.volume = r.Number("volume", 1.0f, 0.0f, 4.0f);
    } else {
        track.tone = Tone::Parse(r, "instrument", false);
        // A base of 1 Hz lets the pitch that ForEachVoice passes act as the frequency itself; drum
        // tones keep their own frequencies and get a factor of 1.
        track.tone.freqStart = track.tone.freqEnd = 1.0f;  // notes scale the pitch
    }
    const int octave = r.Integer("octave", 0, -4, 4);
    track.gate = r.Number("gate", 0.85f, 0.05f, 1.0f);
    ParseNotes(r, track, octave, totalSteps);
    return track;
}

Tune Parse(JsonReader& r) {
    static constexpr std::string_view more[] = {"loop", "tracks", "comment"};
    r.AllowOnly({"tempo", "bars", "beatsPerBar", "stepsPerBeat", "swing", "volume", "seed"}, more);
    Tune t;
    t.tempo = r.RequiredNumber("tempo", 30.0f, 300.0f);
    // The default of 0 lies outside the range and only stands in when the field is absent, which
    // the next line reports.
    const int bars = r.Integer("bars", 0, 1, 64);
    if (!r.Has("bars")) r.Fail("bars", "a whole number from 1 to 64");
    const int beatsPerBar = r.Integer("beatsPerBar", 4, 1, 12);
    t.stepsPerBeat = r.Integer("stepsPerBeat", 4, 1, 8);
    // 4 bars of 4 beats with 4 steps each make 64 steps.
    t.steps = bars * beatsPerBar * t.stepsPerBeat;
    t.swing = r.Number("swing", 0.0f, 0.0f, 0.5f);
    t.volume = r.Number("volume", 0.8f, 0.01f, 0.98f);
    t.seed = static_cast<std::uint32_t>(r.Integer("seed", 1, 0, 1 << 30));
    t.loop = r.Flag("loop", true);
    for (JsonReader& track : r.Objects("tracks", 1, 8)) {
        if (!r.ok()) break;
        t.tracks.push_back(ParseTrack(track, t.steps));
    }
    return t;
}

}  // namespace

namespace {

// Every odd step comes late by the swing's share of a step. At tempo 120 with 4 steps per beat a
// step is 0.125 s, so with a swing of 0.5 step 1 starts at 0.1875 s instead of 0.125 s.
float StepStart(const Tune& t, int step) {
    const float stepSeconds = 60.0f / t.tempo / static_cast<float>(t.stepsPerBeat);
    return (static_cast<float>(step) + (step % 2 == 1 ? t.swing : 0.0f)) * stepSeconds;
}

// Calls `visit` with the tone, its first sample, its gate in seconds, its pitch factor and its
// seed. Render's measuring and drawing both go through here, so they cannot disagree on where a
// voice lies.
template <typename Visit>
void ForEachVoice(const Tune& t, int sampleRate, Visit&& visit) {
    const float stepSeconds = 60.0f / t.tempo / static_cast<float>(t.stepsPerBeat);
    for (std::size_t ti = 0; ti < t.tracks.size(); ++ti) {
        const Track& track = t.tracks[ti];
        for (std::size_t ei = 0; ei < track.events.size(); ++ei) {
            const NoteEvent& e = track.events[ei];
            const auto at =
                static_cast<std::size_t>(std::lround(StepStart(t, e.step) * static_cast<float>(sampleRate)));
            // Built from the tune's seed and the event's place alone, so a recipe gets the same
            // seeds each time. A track has at most 64 * 12 * 8 = 6144 events, far under the 100003
            // between tracks, so no two events share a seed; the voices of one event do.
            const std::uint32_t seed = t.seed * 7919u + static_cast<std::uint32_t>(ti * 100003 + ei);
            if (track.drums) {
                for (float kind : e.pitches)
                    for (Tone tone : DrumKit()[static_cast<std::size_t>(kind)]) {
                        tone.volume *= track.tone.volume;
                        // A hit lasts as long as its own envelope; the track's gate has no part in
                        // it.
                        visit(tone, at, tone.envelope.attack + tone.envelope.decay, 1.0f, seed);
                    }
                continue;
            }
            // Chord notes share the track's level, so a chord is not louder than a single note.
            Tone tone = track.tone;
            // Four notes each play at half the track's volume.
            tone.volume /= std::sqrt(static_cast<float>(e.pitches.size()));
            // Two steps of 0.125 s at a gate of 0.85 sound for 0.2125 s.
            const float gate = static_cast<float>(e.steps) * stepSeconds * track.gate;
            for (float hz : e.pitches) visit(tone, at, gate, hz, seed);
        }
    }
}

}  // namespace

ClipResult MusicGenerator::Render(std::string name, const nlohmann::json& recipe, int sampleRate,
                                  std::string_view fieldPath) {
    ClipResult result;
    JsonReader reader(recipe, std::string(fieldPath), result.error);
    const Tune tune = Parse(reader);
    // The tune may be only partly filled after a problem, so it must not go on to the voices.
    if (!result.ok()) return result;

    // The loop is exactly the tune's bars long; notes ringing past the end wrap to the start,
    // which is what the listener hears when the loop comes round, so the seam is inaudible.
    const float seconds = static_cast<float>(tune.steps) * 60.0f / tune.tempo / static_cast<float>(tune.stepsPerBeat);
    // 64 steps at tempo 120 with 4 per beat last 8 s, which is 384000 samples at 48000 Hz.
    std::size_t length = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
    if (!tune.loop)
        ForEachVoice(tune, sampleRate, [&](const Tone& tone, std::size_t at, float gate, float, std::uint32_t) {
            // A tune that does not loop has nowhere to wrap to, so this first pass stretches it
            // until the last voice has rung out.
            length = std::max(length, at + tone.SampleCount(gate, sampleRate));
        });
    std::vector<float> buffer(length, 0.0f);
    ForEachVoice(tune, sampleRate, [&](const Tone& tone, std::size_t at, float gate, float hz, std::uint32_t seed) {
        tone.Render(buffer, at, gate, hz, seed, sampleRate, tune.loop);
    });
    // A loop gets no fade, since a dip at its end would be heard each time round.
    if (!tune.loop) ClipFinish::Declick(buffer, sampleRate);
    // The tune's volume is the peak of the finished clip; the tracks' volumes only set their
    // balance against each other.
    ClipFinish::Normalize(buffer, tune.volume);

    result.clip.name = std::move(name);
    result.clip.sampleRate = sampleRate;
    result.clip.samples = std::move(buffer);
    result.clip.loopable = tune.loop;
    return result;
}

}  // namespace engine
