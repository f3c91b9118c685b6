// The game's data files (levels, weapons, achievements, platform profiles, enemy kinds): any
// document is either read whole or refused with a message naming the field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/core/GameConfig.h"
#include "game/core/Level.h"

namespace {

void Check(bool ok, const std::string& error) { fuzz::Expect(ok == error.empty(), "an error names the field"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (fuzz::Quiet(), engine::Resources::SetRoot(COOPSHOT_SOURCE_RESOURCES), true);
    (void)ready;
    const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    using game::GameConfig;
    {
        std::vector<game::Level> levels;
        std::string error;
        Check(GameConfig::LevelsFromJson(doc, levels, error), error);
    }
    {
        std::vector<GameConfig::WeaponSpec> weapons;
        GameConfig::WeaponSpec wipe;
        std::string error;
        Check(GameConfig::WeaponsFromJson(doc, weapons, wipe, error), error);
    }
    {
        std::vector<GameConfig::AchievementSpec> achievements;
        std::string error;
        Check(GameConfig::AchievementsFromJson(doc, achievements, error), error);
    }
    for (const char* profile : {"", "desktop", "phone"}) {
        std::vector<game::GameManager::TargetingType> types;
        std::string error;
        Check(GameConfig::TargetingFromJson(doc, profile, types, error), error);
    }
    {
        std::vector<game::EnemyKindConfig> kinds;
        std::string error;
        Check(game::EnemyKindConfig::ListFromJson(doc, kinds, error), error);
    }
    return 0;
}
