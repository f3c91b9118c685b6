#pragma once
// Every sound of the game, made from the recipes in one JSON file: read from the set shipped with
// the program when it was made from these recipes, else from the user's cache, else synthesised
// at start-up (and kept in the cache, so later starts read them back; see ClipCache):
//   { "loudness": { "truePeak": -1, "classes": { "music": -24, "weapon": -16, ... } },
//     "mix": { "duck": {"by": -9, "down": 0.15, "hold": 0.2, "back": 0.8},
//              "effects": {"ceiling": -1, "release": 20} },
//     "clips": { "<name>": <sound recipe (see Synth.h) or tune recipe (see MusicGenerator.h)>, ... } }
// Every clip names its "class" (music, weapon, chicken, interface or jingle) and is brought to that
// class's integrated loudness with its true peak under the ceiling (see ClipLevel), so a recipe
// says what a sound is and not how loud it is: a clip has no "volume" of its own.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/MixSettings.h"

namespace engine {

class AudioLibrary final {
public:
    /// Reads and synthesises every clip of `file`. Returns "" on success, otherwise one line naming
    /// the file, the clip and the field; a failed load keeps the clips loaded before.
    std::string Load(const std::filesystem::path& file);
    /// Same for an already parsed document; `source` names it in messages.
    std::string Load(const nlohmann::json& document, std::string_view source);
    /// Loads `file` or stops the game with that one line: the game cannot run on broken sound data.
    void LoadOrFatal(const std::filesystem::path& file);

    /// The clip called `name`, or nullptr. Pointers stay valid until the next successful Load.
    const AudioClip* Find(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }
    /// The levels and mix of the last successful load.
    const MixSettings& mix() const { return mix_; }
    /// One clip as Load makes it: synthesised from `recipe` and brought to its class's level.
    static ClipResult Render(const std::string& name, const nlohmann::json& recipe, const MixSettings& mix);
    /// Wall-clock seconds the last successful load spent parsing and synthesising (or reading).
    double lastLoadSeconds() const { return lastLoadSeconds_; }
    /// Whether the last successful load synthesised its clips or read a made set.
    ClipSource lastLoadSource() const { return lastLoadSource_; }
    /// Writes the loaded set to `file` under the key of its recipes, in the cache's layout (the
    /// set the game ships). Returns "" or one line saying why it could not.
    std::string WriteSet(const std::filesystem::path& file) const;

private:
    ClipCache::ClipSet clips_;
    MixSettings mix_;
    std::uint64_t key_ = 0;
    double lastLoadSeconds_ = 0.0;
    ClipSource lastLoadSource_ = ClipSource::Made;
};

}  // namespace engine
