#include "game/play/LevelTuning.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/JsonReader.h"

namespace game {

bool LevelTuning::FromJson(const nlohmann::json& doc, LevelTuning& out, std::string& error) {
    error.clear();
    engine::JsonReader root(doc, "", error);
    if (error.empty()) Read(root, out);
    return error.empty();
}

// Ranges the game plays with, wide around the shipped values: none of them can make a level
// that never starts spawning, never drops a crate or shows a view the art was not drawn for.
void LevelTuning::Read(engine::JsonReader& root, LevelTuning& t) {
    root.AllowOnly({"spawn", "touch", "score", "crate", "world"});
    engine::JsonReader spawn = root.Object("spawn");
    spawn.AllowOnly({"enemyCount", "spawnDelay", "speedIncreaseRate", "refillEvery"});
    // The field grows to seven chickens at most.
    t.enemyCount = spawn.Integer("enemyCount", t.enemyCount, 0, 7);
    t.spawnDelay = spawn.Number("spawnDelay", t.spawnDelay, 0.1f, 60.0f);
    t.speedIncreaseRate = spawn.Integer("speedIncreaseRate", t.speedIncreaseRate, 1, 100);
    t.refillEvery = spawn.Number("refillEvery", t.refillEvery, 0.1f, 60.0f);
    engine::JsonReader touch = root.Object("touch");
    touch.AllowOnly({"touchRepeatMin"});
    t.touchRepeatMin = touch.Number("touchRepeatMin", t.touchRepeatMin, 0.0f, 2.0f);
    engine::JsonReader score = root.Object("score");
    score.AllowOnly({"pointsBonusPerSecond"});
    t.pointsBonusPerSecond = score.Number("pointsBonusPerSecond", t.pointsBonusPerSecond, 0.0f, 10000.0f);
    engine::JsonReader crate = root.Object("crate");
    crate.AllowOnly({"firstCheck", "checkEvery", "dropDelay", "whenAmmoBelow"});
    t.crateFirstCheck = crate.Number("firstCheck", t.crateFirstCheck, 0.0f, 300.0f);
    t.crateCheckEvery = crate.Number("checkEvery", t.crateCheckEvery, 0.1f, 60.0f);
    t.crateDropDelay = crate.Number("dropDelay", t.crateDropDelay, 0.0f, 60.0f);
    t.crateWhenAmmoBelow = crate.Number("whenAmmoBelow", t.crateWhenAmmoBelow, 0.0f, 1.0f);
    engine::JsonReader world = root.Object("world");
    world.AllowOnly({"levelWidth", "orthographicSize", "wallTriggerWidth"});
    t.levelWidth = world.Number("levelWidth", t.levelWidth, 10.0f, 200.0f);
    // Half the view's height in world units: the art is drawn for 5.
    t.orthographicSize = world.Number("orthographicSize", t.orthographicSize, 3.0f, 8.0f);
    t.wallTriggerWidth = world.Number("wallTriggerWidth", t.wallTriggerWidth, 0.05f, 10.0f);
}

LevelTuning LevelTuning::LoadOrDie(const std::string& relativePath) {
    LevelTuning t;
    engine::DataFile::ReadOrDie(relativePath, [&](engine::JsonReader& root) { Read(root, t); });
    return t;
}

}  // namespace game
