/*
 * Writes the settings that shape a run as named text fields and puts such fields back in force.
 * Capturing reads the game manager and its stored data. Applying parses and range-checks first and
 * writes only once every check has passed, so a refused set leaves the manager and the data
 * untouched. ManagerFields holds the manager's own values that applying overwrites: take it before
 * applying and put it back after the run. It does not cover the aiming, crosshair speed and scores
 * written to the stored data.
 */
#include "game/replay/ReplaySettings.h"

#include <algorithm>
#include <charconv>
#include <span>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputMapper.h"
#include "engine/replay/ByteCodec.h"
#include "game/core/GameData.h"
#include "game/input/ControllerAssignment.h"

namespace game::replay {
namespace {

using TT = GameManager::TargetingType;

// The whole text must be the number: "12" passes, while "12x", " 12", an empty text and a value
// too big for T fail. After a failure such as "12x", `out` may already hold 12, so use it only on
// true.
template <class T>
bool Parse(const std::string& text, T& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// {3,0,7} gives "3,0,7" and an empty list gives "". `s` is empty only before the first value,
// which is what places the commas.
std::string Join(const std::vector<int>& values) {
    std::string s;
    for (int v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

// Undoes Join, with limits: at most 16 values, each 0 to 64. An empty text is a valid empty list;
// on false, `out` holds whatever was read before the bad part.
bool Split(const std::string& text, std::vector<int>& out) {
    out.clear();
    if (text.empty()) return true;
    std::size_t at = 0;
    // With `<=`, "3," gets a second pass at position 2, where the empty remainder fails to parse.
    // A plain `<` would accept the trailing comma.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        int v = 0;
        if (!Parse(text.substr(at, comma - at), v) || v < 0 || v > 64 || out.size() >= 16) return false;
        out.push_back(v);
        at = comma + 1;
    }
    return true;
}

ControllerAssignment* PadClaims(const GameManager& gm) { return gm.gameObject().GetComponent<ControllerAssignment>(); }
bool ClaimsPads(const GameManager& gm) {
    const ControllerAssignment* c = PadClaims(gm);
    return c && c->enabled();
}
void SetClaimsPads(const GameManager& gm, bool on) {
    if (ControllerAssignment* c = PadClaims(gm)) c->SetEnabled(on);
}

// A range test, so it relies on Tilt being the lowest and None the highest value of the enum. None
// itself passes.
bool ValidTargeting(int t) { return t >= static_cast<int>(TT::Tilt) && t <= static_cast<int>(TT::None); }

}  // namespace

// The values stand in the order the struct declares its members; reordering one means reordering
// the other.
ManagerFields ManagerFields::Of(const GameManager& gm) {
    return {gm.progress.choice(), gm.multiplayer, gm.aiming, ClaimsPads(gm)};
}

void ManagerFields::PutBack(GameManager& gm) const {
    gm.progress.Restore(progress);
    gm.multiplayer = multiplayer;
    gm.aiming = aiming;
    SetClaimsPads(gm, claimsPads);
}

// CRC-32 over the binding lines of all players in list order, as eight hex digits. A changed line
// or a changed player order gives another fingerprint.
std::string BindingsFingerprint() {
    std::string all;
    for (const engine::Player* p : engine::InputMapper::Instance().players())
        for (std::string line : p->DescribeBindings()) {
            // Which categories are switched on changes from screen to screen; the bindings do not.
            if (const auto at = line.find(" ["); at != std::string::npos) line.resize(at);
            all += line + "\n";
        }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(all.data());
    return fmt::format("{:08x}", engine::Crc32(std::span<const std::uint8_t>(bytes, all.size())));
}

static std::vector<int> Numbers(const std::vector<TT>& types) {
    std::vector<int> out;
    for (TT t : types) out.push_back(static_cast<int>(t));
    return out;
}

engine::ReplayFields CaptureSettings(RunKind kind, const GameManager& gm) {
    const GameData& data = *gm.gameData;
    const int best = kind == RunKind::Bonus   ? data.GetBonusScore()
                     : kind == RunKind::Level ? data.GetLevelScore(gm.progress.level())
                                              : 0;
    // "{}" writes the shortest text that reads back as the same float, so the crosshair speed
    // survives the round trip exactly.
    engine::ReplayFields fields{{"level", std::to_string(gm.progress.level())},
                                {"match_level", std::to_string(gm.progress.matchLevel())},
                                {"multiplayer", gm.multiplayer ? "1" : "0"},
                                {"targeting", std::to_string(static_cast<int>(data.GetTargetingType()))},
                                {"targeting_p1", std::to_string(static_cast<int>(gm.aiming.p1))},
                                {"targeting_p2", std::to_string(static_cast<int>(gm.aiming.p2))},
                                {"aims_offered", Join(Numbers(gm.aiming.offered))},
                                {"sensitivity", fmt::format("{}", data.GetSensitivity())},
                                {"weapons", Join(gm.progress.weaponsForRetry())},
                                {"best", std::to_string(best)},
                                {"bindings", BindingsFingerprint()}};
    // Whether a pad nobody holds still goes to the first player who presses one.
    fields.emplace_back("pad_claims", ClaimsPads(gm) ? "1" : "0");
    return fields;
}

// The first bad field decides the message. The recorded bindings fingerprint is not looked at
// here; comparing it is left to the caller.
std::string ApplySettings(RunKind kind, const engine::ReplayFields& s, GameManager& gm) {
    auto field = [&](const char* name) { return engine::Replay::Field(s, name); };
    int level = 0, matchLevel = 0, multiplayer = 0, targeting = 0, p1 = 0, p2 = 0, best = 0;
    float sensitivity = 0;
    std::vector<int> weapons;
    if (!Parse(field("level"), level) || level < 0 || level >= GameManager::kLevelCount)
        return "its level is not a level";
    if (!Parse(field("match_level"), matchLevel) || matchLevel < 0 || matchLevel >= GameManager::kLevelCount)
        return "its match level is not a level";
    if (!Parse(field("multiplayer"), multiplayer) || multiplayer < 0 || multiplayer > 1) return "its match setting";
    if (!Parse(field("targeting"), targeting) || !ValidTargeting(targeting) || !Parse(field("targeting_p1"), p1) ||
        !ValidTargeting(p1) || !Parse(field("targeting_p2"), p2) || !ValidTargeting(p2))
        return "its aiming setting is not one the game knows";
    // Written as a negated range so that "nan", which parses as a float, is refused too: its
    // comparisons are all false.
    if (!Parse(field("sensitivity"), sensitivity) || !(sensitivity >= 1 && sensitivity <= 5))
        return "its crosshair speed is out of range";
    if (!Split(field("weapons"), weapons)) return "its weapon list";
    const std::string claims = field("pad_claims");
    if (claims != "0" && claims != "1") return "its gamepad claiming";
    // At least one way to aim must be offered, and None is not one of them, though the checks
    // above let it stand as a player's choice.
    std::vector<int> offered;
    if (!Split(field("aims_offered"), offered) || offered.empty() ||
        !std::all_of(offered.begin(), offered.end(),
                     [](int t) { return ValidTargeting(t) && t != static_cast<int>(TT::None); }))
        return "its offered ways to aim";
    if (!Parse(field("best"), best) || best < 0) return "its best score";

    gm.progress.Restore({level, matchLevel, weapons});
    gm.multiplayer = multiplayer == 1;
    SetClaimsPads(gm, claims == "1");
    // The ways to aim offered (a match offers each player its own), each match player's, and
    // the stored choice.
    AimChoice aiming{{}, static_cast<TT>(p1), static_cast<TT>(p2)};
    for (int t : offered) aiming.offered.push_back(static_cast<TT>(t));
    gm.aiming = std::move(aiming);
    // A recorded Touch is not written, so the stored choice stays as it was.
    if (static_cast<TT>(targeting) != TT::Touch) gm.gameData->SetTargetingType(targeting);
    GameData& data = *gm.gameData;
    data.SetSensitivity(sensitivity);
    // A match has no best score: its field is captured as 0, checked above and then dropped.
    if (kind == RunKind::Level) data.SetLevelScore(level, best);
    if (kind == RunKind::Bonus) data.SetBonusScore(best);
    return {};
}

}  // namespace game::replay
