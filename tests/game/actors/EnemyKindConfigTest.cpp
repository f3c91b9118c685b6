// The chicken kinds' template values: the shipped file, and damaged records named clearly.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/actors/EnemyKindConfig.h"

namespace game::testing {
namespace {

using nlohmann::json;

// One record per kind, in the order of kAllEnemyKinds, holding just a kind and a limit. Each bad
// case then changes a single thing, and the index in its message is the position in this list.
json NineKinds() {
    json list = json::array();
    for (EnemyKind k : kAllEnemyKinds) list.push_back({{"kind", std::string(EnemyKindName(k))}, {"maxDamage", 100}});
    return {{"enemies", list}};
}

TEST(EnemyKindConfig, ShippedFileHasEveryKindWithALimitAboveZero) {
    const auto kinds = EnemyKindConfig::LoadAllOrDie();
    // Nine records, together with a match for each kind below, leave no room for a kind listed
    // twice.
    ASSERT_EQ(kinds.size(), 9u);
    for (EnemyKind k : kAllEnemyKinds) {
        const auto& c = EnemyKindConfig::Find(kinds, k);
        EXPECT_EQ(c.kind, k);
        EXPECT_GT(c.maxDamage, 0) << EnemyKindName(k);
        EXPECT_FALSE(c.WalkSprites().empty());
    }
    EXPECT_TRUE(EnemyKindConfig::Find(kinds, EnemyKind::Helicopter).flies);
    EXPECT_FALSE(EnemyKindConfig::Find(kinds, EnemyKind::Basic).flies);
}

// `name` becomes the test's suffix, so it must be unique and made of characters GoogleTest
// accepts. `damage` edits the document in place, and assigning a field that the record lacks, such
// as speed, adds it.
struct BadCase {
    const char* name;
    std::function<void(json&)> damage;
    // Matched as a substring, so a case may give just the path or a longer piece of the message.
    const char* field;  // the message must name it
};

class DamagedKinds : public ::testing::TestWithParam<BadCase> {};

TEST_P(DamagedKinds, NamesTheFieldAndLoadsNothing) {
    // Built afresh for each case, so one case's damage cannot reach the next.
    json doc = NineKinds();
    GetParam().damage(doc);
    std::vector<EnemyKindConfig> out;
    std::string error;
    EXPECT_FALSE(EnemyKindConfig::ListFromJson(doc, out, error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedKinds,
    ::testing::Values(
        BadCase{"ZeroLimit", [](json& d) { d["enemies"][2]["maxDamage"] = 0; }, "enemies[2].maxDamage"},
        BadCase{"NegativeLimit", [](json& d) { d["enemies"][0]["maxDamage"] = -5; }, "enemies[0].maxDamage"},
        BadCase{"FractionalLimit", [](json& d) { d["enemies"][1]["maxDamage"] = 1.5; }, "enemies[1].maxDamage"},
        BadCase{"UnknownKind", [](json& d) { d["enemies"][3]["kind"] = "Dragon"; }, "enemies[3].kind"},
        BadCase{"MissingKind", [](json& d) { d["enemies"].erase(8); }, "field \"enemies\": expected a list of 9"},
        BadCase{"KindTwice", [](json& d) { d["enemies"][8]["kind"] = "Basic"; }, "enemies[8].kind"},
        BadCase{"NoKind", [](json& d) { d["enemies"][6].erase("kind"); }, "enemies[6].kind"},
        BadCase{"SpeedNotANumber", [](json& d) { d["enemies"][4]["speed"] = "fast"; }, "enemies[4].speed"},
        // Values that pass as doubles but break a float body: infinity, or NaN a step later.
        BadCase{"SpeedPastAnyPlay", [](json& d) { d["enemies"][4]["speed"] = 1e300; }, "enemies[4].speed"},
        BadCase{"GravityThatNeverLands", [](json& d) { d["enemies"][2]["gravity"] = 1e38; }, "enemies[2].gravity"},
        BadCase{"ColliderWiderThanAFloat",
                [](json& d) {
                    // A list whose first element is not a string stays a JSON array, here [1e39,
                    // 1]. 1e39 is a valid double but lies above the largest float, about 3.4e38.
                    d["enemies"][0]["colliderScale"] = {1e39, 1};
                },
                "enemies[0].colliderScale"},
        BadCase{"ColliderOfOneNumber", [](json& d) { d["enemies"][0]["colliderScale"] = {0.5}; },
                "enemies[0].colliderScale"},
        BadCase{"MisspeltField", [](json& d) { d["enemies"][7]["walkFramerate"] = 6; },
                "field \"enemies[7].walkFramerate\": unknown field"},
        BadCase{"EmptyWalkFrames",
                [](json& d) {
                    // The doubled braces matter: a list of pairs that start with a string becomes
                    // an object, here one whose "walk" is an empty array.
                    d["enemies"][5]["sprites"] = {{"walk", json::array()}};
                },
                "enemies[5].sprites.walk"},
        BadCase{"WalkFrameNotAPath",
                [](json& d) {
                    // The inner braces hold a string and a number, not pairs, so they make the
                    // array ["a", 3]. Its first entry is a valid text, which is why the message
                    // must point at index 1.
                    d["enemies"][5]["sprites"] = {{"walk", {"a", 3}}};
                },
                "field \"enemies[5].sprites.walk[1]\": expected a non-empty text, got 3"},
        BadCase{"NotAList", [](json& d) { d["enemies"] = 3; }, "enemies"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
