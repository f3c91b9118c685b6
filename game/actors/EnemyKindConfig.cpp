/*
 * Turns the JSON list of enemy kinds into checked records and answers lookups on them. ReadKinds
 * walks the list and ReadKind fills one record, starting from the defaults of EnemyKindConfig and
 * holding each number to a range. ListFromJson and LoadAllOrDie share that reading and differ in
 * how a failure is reported: the first returns the message, the second leaves it to
 * DataFile::ReadOrDie. Sprite names left out of a record stay empty and are worked out from the
 * kind when asked for.
 */
#include "game/actors/EnemyKindConfig.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteLibrary.h"

namespace game {
namespace {

using engine::JsonReader;
using nlohmann::json;

// Ranges the game plays with, wide around the shipped values. Beyond them a body leaves the
// level in a frame or turns to nonsense in the physics step, and the level never ends.
constexpr float kMaxSpeed = 50.0f;       // world units a second; the level is about 36 wide
constexpr float kMaxGravity = 10.0f;     // gravity scale, either way
// At this limit a hit of 10000 adds 0.1 to the damage fraction, so about ten such hits kill.
constexpr int kMaxDamageLimit = 100000;  // the strongest weapon does at most 10000 a hit
constexpr int kMaxPoints = 10000;
// Kept above 0 because the scale multiplies the art size: a zero would leave a box with no area
// for shots to hit.
constexpr float kMinColliderScale = 0.05f;
constexpr float kMaxColliderScale = 4.0f;

void ReadSprites(JsonReader& r, EnemyKindConfig& c) {
    if (!r.Has("sprites")) return;
    JsonReader s = r.Object("sprites");
    s.AllowOnly({"walk", "hurt", "dead"});
    // The test keeps walkSprites empty when the field is absent, which WalkSprites() takes as the
    // sign to use the standard art. A list that is given must hold 1 to 8 names.
    if (s.Has("walk")) c.walkSprites = s.Texts("walk", 1, 8);
    c.hurtSprite = s.Text("hurt", c.hurtSprite);
    c.deadSprite = s.Text("dead", c.deadSprite);
}

void ReadKind(JsonReader& r, EnemyKindConfig& c) {
    r.AllowOnly({"kind", "speed", "gravity", "maxDamage", "ghostCount", "flies", "armoured", "hitPoints", "killPoints",
                 "walkFrameRate", "colliderScale", "sprites"});
    const std::string name = r.RequiredText("kind");
    const auto kind = EnemyKindFromName(name);
    // The ok() test lets an earlier failure, such as a missing name, keep its own message instead
    // of being reported as a bad kind.
    if (r.ok() && !kind)
        return r.Fail("kind", "one of Basic, Police, Riot, Robot, Ninja, Helicopter, Rocket, Tank, Bunker");
    // The Basic fallback is reached only after a failure, and ReadKinds drops such a record.
    c.kind = kind.value_or(EnemyKind::Basic);
    // Speed is never negative here; Enemy turns round by negating its own copy.
    c.speed = r.Number("speed", c.speed, 0.0f, kMaxSpeed);
    c.gravity = r.Number("gravity", c.gravity, -kMaxGravity, kMaxGravity);
    // Each hit adds damage / maxDamage: a limit of 0 would never kill (and divide by zero).
    c.maxDamage = r.Integer("maxDamage", c.maxDamage, 1, kMaxDamageLimit);
    // A ghost rises only for a count of 1; anything else sends none.
    c.ghostCount = r.Integer("ghostCount", c.ghostCount, 0, 1);
    c.flies = r.Flag("flies", c.flies);
    c.armoured = r.Flag("armoured", c.armoured);
    c.hitPoints = r.Integer("hitPoints", c.hitPoints, 0, kMaxPoints);
    c.killPoints = r.Integer("killPoints", c.killPoints, 0, kMaxPoints);
    c.walkFrameRate = r.Number("walkFrameRate", c.walkFrameRate, 0.5f, 60.0f);
    // Filled with the current values first, so whatever Numbers leaves unwritten keeps its
    // default.
    float scale[2] = {c.colliderScale.x, c.colliderScale.y};
    r.Numbers("colliderScale", scale, kMinColliderScale, kMaxColliderScale);
    c.colliderScale = {scale[0], scale[1]};
    ReadSprites(r, c);
}

// Exactly nine records with no kind repeated means that each of the nine kinds is present once.
// The first failure stops the reading and leaves the earlier records in out.
void ReadKinds(JsonReader& root, std::vector<EnemyKindConfig>& out) {
    root.AllowOnly({"enemies"});
    for (JsonReader& r : root.Objects("enemies", kAllEnemyKinds.size(), kAllEnemyKinds.size())) {
        EnemyKindConfig c;
        ReadKind(r, c);
        if (!r.ok()) return;
        if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.kind == c.kind; }))
            return r.Fail("kind", "a kind that no other record has (one record for each of the nine)");
        out.push_back(c);
    }
}

}  // namespace

// Never returns an empty list, which the template code relies on when it takes the first frame.
// For Bunker without its own list the result is art/chickens/bunker_walk1 and
// art/chickens/bunker_walk2.
std::vector<std::string> EnemyKindConfig::WalkSprites() const {
    if (!walkSprites.empty()) return walkSprites;
    const std::string art = EnemyKindArt(kind);
    return {art + "_walk1", art + "_walk2"};
}

std::string EnemyKindConfig::HurtSprite() const {
    return hurtSprite.empty() ? EnemyKindArt(kind) + "_hurt" : hurtSprite;
}

std::string EnemyKindConfig::DeadSprite() const {
    return deadSprite.empty() ? EnemyKindArt(kind) + "_dead" : deadSprite;
}

// An empty error is the mark of success, so old text must be cleared before reading. On failure
// out is emptied too, and the caller never gets a partial list.
bool EnemyKindConfig::ListFromJson(const json& doc, std::vector<EnemyKindConfig>& out, std::string& error) {
    out.clear();
    error.clear();
    JsonReader root(doc, "", error);
    // Creating the reader can already set the error; the records are then not read.
    if (error.empty()) ReadKinds(root, out);
    if (!error.empty()) out.clear();
    return error.empty();
}

std::vector<EnemyKindConfig> EnemyKindConfig::LoadAllOrDie(const std::string& relativePath) {
    std::vector<EnemyKindConfig> list;
    engine::DataFile::ReadOrDie(relativePath, [&](JsonReader& root) { ReadKinds(root, list); });
    return list;
}

// Field paths in the message come from list positions, so the list must still be in file order:
// the first walk sprite of the second record is enemies[1].sprites.walk[0].
void EnemyKindConfig::CheckSpritesOrDie(const std::vector<EnemyKindConfig>& list, const std::string& relativePath) {
    auto check = [&](const std::string& field, const std::string& sprite) {
        if (std::string why = engine::SpriteLibrary::Problem(sprite); !why.empty())
            engine::Debug::Fatal(fmt::format("{}: field \"{}\": expected a sprite, got \"{}\" ({})",
                                             engine::Resources::Path(relativePath), field, sprite, why));
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EnemyKindConfig& c = list[i];
        for (std::size_t j = 0; j < c.walkSprites.size(); ++j)
            check(fmt::format("enemies[{}].sprites.walk[{}]", i, j), c.walkSprites[j]);
        check(fmt::format("enemies[{}].sprites.hurt", i), c.hurtSprite);
        check(fmt::format("enemies[{}].sprites.dead", i), c.deadSprite);
    }
}

// The result refers into the list, so the list must outlive it and stay unchanged. A kind that is
// not there gives a shared record of default values, which is static so that the reference stays
// valid.
const EnemyKindConfig& EnemyKindConfig::Find(const std::vector<EnemyKindConfig>& list, EnemyKind kind) {
    for (const auto& c : list)
        if (c.kind == kind) return c;
    static const EnemyKindConfig fallback;
    return fallback;
}

}  // namespace game
