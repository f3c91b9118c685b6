#pragma once
// Renders a short tune from note patterns: a seamless loop for background music, or a one-off
// jingle ("loop": false) that rings out after its last note.
//
// Recipe fields: "tempo" (beats per minute, required), "bars" (required), "beatsPerBar" (4),
// "stepsPerBeat" (4), "swing" (0-0.5 of a step added to every second step), "volume" (peak,
// 0.8), "seed", "loop" (true), "comment", "tracks" (1-8, required).
// Each track: "instrument" (sine, square, saw, triangle, noise or drums), "notes", "octave"
// (transposes), "gate" (fraction of a note held before its release, 0.85), "name", and the
// tone's timbre fields (volume, duty, vibrato, envelope, lowpass, highpass, resonance, drive,
// formants). In the game's sound file the clip's class sets the level instead of "volume".
//
// "notes" is one token per step, separated by spaces: a note ("C4", "F#3", "Bb5"), a chord
// ("C4+E4+G4"), "-" to hold the previous step's note, "." to rest; "|" bar lines are ignored.
// Drum tracks use K (kick), S (snare), H (closed hat), O (open hat) and T (tom), combined with "+".
// A pattern shorter than the tune repeats, so its length must divide the tune's step count.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

class MusicGenerator final {
public:
    /// Renders the tune into a clip called `name`; the same recipe gives the same samples every time.
    /// `fieldPath` names the recipe in messages ("clips.win"; empty when the recipe is the whole document).
    static ClipResult Render(std::string name, const nlohmann::json& recipe, int sampleRate = 44100,
                             std::string_view fieldPath = {});
};

}  // namespace engine
