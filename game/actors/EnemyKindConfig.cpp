#include "game/actors/EnemyKindConfig.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

using nlohmann::json;

bool ReadFloat(const json& r, const char* key, const std::string& where, float& out, std::string& error) {
    if (!r.contains(key)) return true;
    const auto& v = r[key];
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        error = fmt::format("{}.{}: expected a number", where, key);
        return false;
    }
    out = v.get<float>();
    return true;
}

bool ReadInt(const json& r, const char* key, const std::string& where, int& out, std::string& error) {
    if (!r.contains(key)) return true;
    const auto& v = r[key];
    if (!v.is_number_integer()) {
        error = fmt::format("{}.{}: expected a whole number", where, key);
        return false;
    }
    out = v.get<int>();
    return true;
}

bool ReadBool(const json& r, const char* key, const std::string& where, bool& out, std::string& error) {
    if (!r.contains(key)) return true;
    if (!r[key].is_boolean()) {
        error = fmt::format("{}.{}: expected true or false", where, key);
        return false;
    }
    out = r[key].get<bool>();
    return true;
}

bool ReadNumbers(const json& r, const std::string& where, EnemyKindConfig& c, std::string& error) {
    return ReadFloat(r, "speed", where, c.speed, error) && ReadFloat(r, "gravity", where, c.gravity, error) &&
           ReadInt(r, "maxDamage", where, c.maxDamage, error) && ReadInt(r, "ghostCount", where, c.ghostCount, error) &&
           ReadBool(r, "flies", where, c.flies, error) && ReadInt(r, "hitPoints", where, c.hitPoints, error) &&
           ReadInt(r, "killPoints", where, c.killPoints, error) &&
           ReadFloat(r, "walkFrameRate", where, c.walkFrameRate, error);
}

bool ReadColliderScale(const json& r, const std::string& where, EnemyKindConfig& c, std::string& error) {
    if (!r.contains("colliderScale")) return true;
    const auto& v = r["colliderScale"];
    const bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                    v[0].get<float>() > 0 && v[1].get<float>() > 0;
    if (!ok) {
        error = where + ".colliderScale: expected two numbers above 0, [width, height]";
        return false;
    }
    c.colliderScale = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool ReadSprite(const json& sprites, const char* key, const std::string& where, std::string& out,
                std::string& error) {
    if (!sprites.contains(key)) return true;
    if (!sprites[key].is_string() || sprites[key].get<std::string>().empty()) {
        error = fmt::format("{}.sprites.{}: expected a sprite path", where, key);
        return false;
    }
    out = sprites[key].get<std::string>();
    return true;
}

bool ReadSprites(const json& r, const std::string& where, EnemyKindConfig& c, std::string& error) {
    if (!r.contains("sprites")) return true;
    const auto& s = r["sprites"];
    if (!s.is_object()) {
        error = where + ".sprites: expected an object with walk, hurt and dead";
        return false;
    }
    if (s.contains("walk")) {
        const auto& w = s["walk"];
        bool ok = w.is_array() && !w.empty() && w.size() <= 8;
        for (std::size_t i = 0; ok && i < w.size(); ++i) ok = w[i].is_string() && !w[i].get<std::string>().empty();
        if (!ok) {
            error = where + ".sprites.walk: expected a list of 1 to 8 sprite paths";
            return false;
        }
        c.walkSprites.clear();
        for (const auto& v : w) c.walkSprites.push_back(v.get<std::string>());
    }
    return ReadSprite(s, "hurt", where, c.hurtSprite, error) && ReadSprite(s, "dead", where, c.deadSprite, error);
}

}  // namespace

std::vector<std::string> EnemyKindConfig::WalkSprites() const {
    if (!walkSprites.empty()) return walkSprites;
    const std::string art = EnemyKindArt(kind);
    return {art + "_walk1", art + "_walk2"};
}

std::string EnemyKindConfig::HurtSprite() const { return hurtSprite.empty() ? EnemyKindArt(kind) + "_hurt" : hurtSprite; }

std::string EnemyKindConfig::DeadSprite() const { return deadSprite.empty() ? EnemyKindArt(kind) + "_dead" : deadSprite; }

bool EnemyKindConfig::FromJson(const json& r, const std::string& where, EnemyKindConfig& out, std::string& error) {
    if (!r.is_object()) {
        error = where + ": expected an object of template values";
        return false;
    }
    EnemyKindConfig c;
    c.kind = out.kind;
    if (r.contains("kind")) {
        const auto kind = r["kind"].is_string() ? EnemyKindFromName(r["kind"].get<std::string>()) : std::nullopt;
        if (!kind) {
            error = where + ".kind: expected one of Basic, Police, Riot, Robot, Ninja, Helicopter, Rocket, Tank, Bunker";
            return false;
        }
        c.kind = *kind;
    }
    if (!ReadNumbers(r, where, c, error) || !ReadColliderScale(r, where, c, error) || !ReadSprites(r, where, c, error))
        return false;
    // Each hit adds damage / maxDamage: a limit of 0 or less would never kill (or divide by zero).
    if (c.maxDamage <= 0) {
        error = where + ".maxDamage: expected a whole number above 0";
        return false;
    }
    if (c.walkFrameRate <= 0) {
        error = where + ".walkFrameRate: expected a number above 0";
        return false;
    }
    out = c;
    return true;
}

bool EnemyKindConfig::ListFromJson(const json& doc, std::vector<EnemyKindConfig>& out, std::string& error) {
    out.clear();
    if (doc.is_object() && doc.contains("enemies")) {
        const auto& list = doc["enemies"];
        if (!list.is_array()) {
            error = "enemies: expected a list of kind records";
            return false;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            EnemyKindConfig c;
            const std::string where = fmt::format("enemies[{}]", i);
            if (list[i].is_object() && !list[i].contains("kind")) {
                error = where + ".kind: missing";
                return false;
            }
            if (!FromJson(list[i], where, c, error)) return false;
            out.push_back(c);
        }
    } else if (doc.is_object()) {
        for (EnemyKind k : kAllEnemyKinds) {
            const std::string name(EnemyKindName(k));
            if (!doc.contains(name)) continue;
            EnemyKindConfig c;
            c.kind = k;
            if (!FromJson(doc[name], name, c, error)) return false;
            out.push_back(c);
        }
    } else {
        error = "expected an object";
        return false;
    }
    for (EnemyKind k : kAllEnemyKinds) {
        bool found = false;
        for (const auto& c : out) found = found || c.kind == k;
        if (!found) {
            error = fmt::format("{}: missing (every one of the nine kinds needs its template values)", EnemyKindName(k));
            return false;
        }
    }
    return true;
}

std::vector<EnemyKindConfig> EnemyKindConfig::LoadAllOrDie(const std::string& relativePath) {
    const json doc = engine::Resources::LoadJsonOrDie(relativePath);
    std::vector<EnemyKindConfig> list;
    std::string error;
    if (!ListFromJson(doc, list, error)) engine::Debug::Fatal(fmt::format("{}: {}", relativePath, error));
    return list;
}

const EnemyKindConfig& EnemyKindConfig::Find(const std::vector<EnemyKindConfig>& list, EnemyKind kind) {
    for (const auto& c : list)
        if (c.kind == kind) return c;
    static const EnemyKindConfig fallback;
    return fallback;
}

}  // namespace game
