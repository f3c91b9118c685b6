/*
 * Reads a level's numbers from JSON and refuses those outside their ranges. LoadOrDie loads the
 * document and hands it to FromJson, which first checks that the sections are objects and then
 * runs one Read per field. The reads are chained with &&, so the first bad value ends the chain
 * and its message is the one reported.
 */
#include "game/level/LevelTuning.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

using nlohmann::json;

// One numeric field: absent keeps the default; present must be a number in [lo, hi].
template <class T>
bool Read(const json& section, const std::string& path, const char* key, T& out, double lo, double hi,
          std::string& error) {
    auto it = section.find(key);
    if (it == section.end()) return true;
    // The type test comes first because get<double> throws on a string or an object. The bounds
    // themselves are accepted: enemyCount takes both 0 and 7, and 8 is refused.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
        error = path + "." + key + ": expected a number from " + json(lo).dump() + " to " + json(hi).dump() +
                ", got " + it->dump();
        return false;
    }
    // For an integer field 3.0 passes, since its floor equals it, while 2.5 is refused instead of
    // being cut to 2.
    if constexpr (std::is_integral_v<T>) {
        if (std::floor(it->get<double>()) != it->get<double>()) {
            error = path + "." + key + ": expected a whole number, got " + it->dump();
            return false;
        }
    }
    out = it->get<T>();
    return true;
}

const json& Section(const json& doc, const char* name) {
    // Static, because the function returns a reference that must outlive the call. An absent
    // section reads as this empty object, so its fields keep their defaults.
    static const json empty = json::object();
    auto it = doc.find(name);
    return it != doc.end() && it->is_object() ? *it : empty;
}

}  // namespace

bool LevelTuning::FromJson(const json& doc, LevelTuning& t, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object with sections spawn, touch, score, crate, world";
        return false;
    }
    for (const char* s : {"spawn", "touch", "score", "crate", "world"})
        if (doc.contains(s) && !doc[s].is_object()) {
            error = std::string(s) + ": expected an object";
            return false;
        }
    const json& spawn = Section(doc, "spawn");
    const json& touch = Section(doc, "touch");
    const json& score = Section(doc, "score");
    const json& crate = Section(doc, "crate");
    const json& world = Section(doc, "world");
    // A failed read leaves the fields before it already written, so t may be partly updated when
    // this returns false.
    return Read(spawn, "spawn", "enemyCount", t.enemyCount, 0, 7, error) &&
           Read(spawn, "spawn", "spawnDelay", t.spawnDelay, 0.1, 600, error) &&
           Read(spawn, "spawn", "speedIncreaseRate", t.speedIncreaseRate, 1, 1000, error) &&
           Read(touch, "touch", "touchRepeatMin", t.touchRepeatMin, 0, 10, error) &&
           Read(score, "score", "pointsBonusPerSecond", t.pointsBonusPerSecond, 0, 100000, error) &&
           Read(crate, "crate", "firstCheck", t.crateFirstCheck, 0, 3600, error) &&
           Read(crate, "crate", "checkEvery", t.crateCheckEvery, 0.05, 3600, error) &&
           Read(crate, "crate", "dropDelay", t.crateDropDelay, 0, 600, error) &&
           Read(world, "world", "levelWidth", t.levelWidth, 1, 10000, error) &&
           Read(world, "world", "orthographicSize", t.orthographicSize, 0.5, 1000, error) &&
           Read(world, "world", "wallTriggerWidth", t.wallTriggerWidth, 0.05, 100, error);
}

LevelTuning LevelTuning::LoadOrDie(const std::string& relativePath) {
    const json doc = engine::Resources::LoadJsonOrDie(relativePath);
    LevelTuning t;
    std::string error;
    if (!FromJson(doc, t, error)) engine::Debug::Fatal(relativePath + ": " + error);
    return t;
}

}  // namespace game
