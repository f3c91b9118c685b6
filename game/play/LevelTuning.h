#pragma once
// Tuning values of the level scene, read from resources/level.json.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class JsonReader;
}

namespace game {

struct LevelTuning {
    int enemyCount = 0;
    float spawnDelay = 2.0f;
    int speedIncreaseRate = 7;
    /// Seconds between two looks at the field, each bringing a chicken in when fewer stand
    /// than the field holds.
    float refillEvery = 3.0f;
    float touchRepeatMin = 0.15f;
    float pointsBonusPerSecond = 100.0f;
    float crateFirstCheck = 10.0f;
    float crateCheckEvery = 1.0f;
    float crateDropDelay = 3.0f;
    /// The crate is also asked for once the shots left fall under this share of the level's
    /// full load (0: only the splats ask for it).
    float crateWhenAmmoBelow = 0.0f;
    float levelWidth = 35.56f;
    float orthographicSize = 5.0f;
    float wallTriggerWidth = 1.0f;

    /// Reads a document; on a bad value returns false with `error` naming the field and what
    /// was expected. Absent fields keep their defaults; unknown ones are refused.
    static bool FromJson(const nlohmann::json& doc, LevelTuning& out, std::string& error);
    static void Read(engine::JsonReader& root, LevelTuning& out);
    /// resources/level.json; a missing or damaged file stops the game with one clear line.
    static LevelTuning LoadOrDie(const std::string& relativePath = "level.json");
};

}  // namespace game
