// The game's data files (levels, weapons, achievements, platform profiles, enemy kinds, level
// tuning, sprite aliases) through the one reader: any text is either read whole or refused with
// one line naming the field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/core/GameConfig.h"
#include "game/core/Level.h"
#include "game/play/LevelTuning.h"

namespace {

// Ties the two ways a reader reports its outcome together: success with a message fails the run,
// and so does a refusal without one. The wording of the message is checked only on a refusal.
void Check(bool ok, const std::string& error) {
    fuzz::Expect(ok == error.empty(), "a refusal says why");
    fuzz::Expect(error.find('\n') == std::string::npos, "a refusal is one line");
    fuzz::Expect(ok || error.starts_with("field \"") || error.starts_with("expected "), "a refusal names the field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs once, on the first input, so logging is quiet and the resource
    // root is set before any reader is called.
    static const bool ready = (fuzz::Quiet(), engine::Resources::SetRoot(COOPSHOT_SOURCE_RESOURCES), true);
    (void)ready;
    // The fuzzer's bytes have no terminating zero, so the length travels with the view.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    const std::string parseError = engine::DataFile::ParseText(text, "data.json", doc);
    fuzz::Expect(parseError.find('\n') == std::string::npos, "a parse error is one line");
    // Text that does not parse ends here, as the readers below work on a parsed document.
    if (!parseError.empty()) return 0;
    using game::GameConfig;
    {
        // Every reader gets the same document, whatever kind it resembles, so refusals are
        // exercised as well as successes. Each call has its own error string: a message left from
        // an earlier refusal would make a later success fail Check.
        std::vector<game::Level> levels;
        std::string error;
        Check(GameConfig::LevelsFromJson(doc, levels, error), error);
    }
    {
        std::vector<GameConfig::WeaponRecord> weapons;
        GameConfig::WeaponRecord wipe;
        std::string error;
        Check(GameConfig::WeaponsFromJson(doc, weapons, wipe, error), error);
    }
    {
        std::vector<GameConfig::AchievementRecord> achievements;
        std::string error;
        Check(GameConfig::AchievementsFromJson(doc, achievements, error), error);
    }
    // The profile is an argument, not part of the input, so each document is tried with all three.
    for (const char* profile : {"", "desktop", "phone"}) {
        std::vector<game::TargetingType> types;
        std::string error;
        Check(GameConfig::TargetingFromJson(doc, profile, types, error), error);
    }
    {
        std::vector<game::EnemyKindConfig> kinds;
        std::string error;
        Check(game::EnemyKindConfig::ListFromJson(doc, kinds, error), error);
    }
    {
        game::LevelTuning tuning;
        std::string error;
        Check(game::LevelTuning::FromJson(doc, tuning, error), error);
    }
    return 0;
}
