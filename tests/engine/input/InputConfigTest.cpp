// A broken input configuration gives one message naming the file and the field, and the mapper
// keeps what it had.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/InputConfigReader.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// Damages one small configuration in a single place per case and checks the text that reading
// returns. The parameterised test writes a bad value into a fresh copy through a JSON pointer,
// dumps the document to text and hands it to the reader with an output object that must come back
// unchanged. The separate tests take a path that cannot be opened, text that is not JSON, and a
// mapper that is given a broken document after a good one.
json ValidConfig() {
    return json::parse(R"({
      "actions": [{"name": "Fire", "type": "button"}, {"name": "Tilt Horizontal", "type": "axis"}],
      "customControllers": [{"tag": "TiltController", "axes": ["Acceleration Y", "Acceleration X"], "players": [0]}],
      "players": [
        {"name": "Player0", "keyboardMap": [{"action": "Fire", "key": "Space"},
                                            {"action": "Tilt Horizontal", "positive": "D", "negative": "A"}],
                            "joystickMap": [{"action": "Tilt Horizontal", "axis": "RightX", "deadZone": 0.15}],
                            "customMap": [{"controller": "TiltController", "action": "Tilt Horizontal", "axis": 1}]},
        {"name": "Player1"}
      ]
    })");
}

struct BadCase {
    const char* what;
    // A slash-separated JSON pointer with indexes from zero. The message writes the same place
    // with dots and brackets: /players/0/keyboardMap/0/key is reported as
    // players[0].keyboardMap[0].key.
    const char* pointer;  // where the fault is put
    json value;
    // Searched for as a substring, so a case may stop early where the real message goes on, as the
    // gamepad axis case does after "LeftX, LeftY,".
    const char* expected;  // text the message must hold
};

class BadConfig : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadConfig, MessageNamesFileAndField) {
    const BadCase& c = GetParam();
    json doc = ValidConfig();
    // Indexing by pointer replaces a value that exists and creates an object member that does not.
    // The misspelt-field cases rely on the second: "negativ" and "buttonTreshold" are not in the
    // valid document and are added here.
    doc[json::json_pointer(c.pointer)] = c.value;
    InputConfig out;
    // A marker, so that a reader which stored another threshold before it failed would show up in
    // the last check. 0.25 is exact in binary, so plain equality is enough.
    out.buttonThreshold = 0.25f;
    const std::string error = InputConfigReader::Read(doc.dump(), "resources/input.json", out);
    // Searching backwards from position 0 can match only at position 0, which makes this a test
    // that the message starts with the file name.
    EXPECT_EQ(error.rfind("resources/input.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_TRUE(out.actions.empty()) << "a failed read must leave the output alone";
    EXPECT_EQ(out.buttonThreshold, 0.25f);
}

// Ranges in the messages follow from the valid document. TiltController has two axes, so 2 is the
// first index outside 0 to 1; there are two players, so holder 5 is refused with the same range.
// 1e39 is above the largest float, about 3.4e38, but fits a double, so it survives parsing and can
// be printed. Renaming the second action to "Fire" also leaves the tilt bindings without their
// action, yet the duplicate name is what must be reported.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadConfig,
    ::testing::Values(
        BadCase{
            "misspelt key", "/players/0/keyboardMap/0/key", "Spcae",
            "field \"players[0].keyboardMap[0].key\": expected a key name such as \"Space\", \"A\", \"LeftControl\", "
            "got \"Spcae\""},
        BadCase{"unknown action", "/players/0/keyboardMap/1/action", "Tilt",
                "field \"players[0].keyboardMap[1].action\": expected the name of one of the actions, got \"Tilt\""},
        BadCase{"action type", "/actions/1/type", "stick",
                "field \"actions[1].type\": expected one of button, axis, got \"stick\""},
        BadCase{"duplicate action", "/actions/1/name", "Fire",
                "field \"actions[1].name\": expected a name that no other action has, got \"Fire\""},
        BadCase{"gamepad axis", "/players/0/joystickMap/0/axis", "RightZ",
                "field \"players[0].joystickMap[0].axis\": expected one of LeftX, LeftY,"},
        BadCase{"dead zone", "/players/0/joystickMap/0/deadZone", 1.5,
                "field \"players[0].joystickMap[0].deadZone\": expected a number from 0 to 0.95, got 1.5"},
        BadCase{"custom axis", "/players/0/customMap/0/axis", 2,
                "field \"players[0].customMap[0].axis\": expected an axis of \"TiltController\" (a name or a number "
                "from 0 to 1), got 2"},
        BadCase{"custom tag", "/players/0/customMap/0/controller", "Tilt",
                "field \"players[0].customMap[0].controller\": expected the tag of one of the custom controllers"},
        BadCase{"misspelt field", "/players/0/keyboardMap/1/negativ", "A",
                "field \"players[0].keyboardMap[1].negativ\": unknown field; expected one of action, key,"},
        BadCase{"misspelt top field", "/buttonTreshold", 0.5, "field \"buttonTreshold\": unknown field"},
        BadCase{"one player", "/players", json::array({{{"name", "Player0"}}}),
                "field \"players\": expected a list of 2 to 8 objects"},
        BadCase{"player name", "/players/1/name", "Player0",
                "field \"players[1].name\": expected a name that no other player has, got \"Player0\""},
        BadCase{"custom holder", "/customControllers/0/players/0", 5,
                "field \"customControllers[0].players[0]\": expected a whole number from 0 to 1, got 5"},
        BadCase{"threshold", "/buttonThreshold", 0,
                "field \"buttonThreshold\": expected a number above 0 and at most 1, got 0"},
        BadCase{"scale past a float", "/players/0/joystickMap/0/scale", 1e39,
                "field \"players[0].joystickMap[0].scale\": expected a number above 0 and at most 10, got 1e+39"},
        BadCase{"empty category", "/players/0/keyboardMap/0/category", "",
                "field \"players[0].keyboardMap[0].category\": expected a non-empty text, got \"\""},
        BadCase{"mouse button", "/players/1/mouseMap", json::array({{{"action", "Fire"}, {"button", 9}}}),
                "field \"players[1].mouseMap[0].button\": expected a mouse button number from 0 to 6, got 9"},
        BadCase{"button action pair", "/players/1/keyboardMap",
                json::array({{{"action", "Fire"}, {"positive", "A"}, {"negative", "B"}}}),
                "field \"players[1].keyboardMap[0]\": a button action takes one element"}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores in the name of a case, so
        // "misspelt key" becomes "misspelt_key". The names must also differ from each other.
        std::string n = test.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(ConfigFile, MissingAndDamagedFilesAreReportedByName) {
    InputConfig out;
    EXPECT_EQ(InputConfigReader::ReadFile("/nonexistent/input.json", out),
              "/nonexistent/input.json: cannot be read (missing or not permitted)");
    // The text stops inside an array. Just the start of the message is compared, so the detail
    // after it may change freely.
    const std::string error = InputConfigReader::Read("{\"actions\": [", "input.json", out);
    EXPECT_EQ(error.rfind("input.json: not valid JSON", 0), 0u) << error;
    // A number beyond any floating-point range is a damaged file too, not a crash.
    const std::string overflow = InputConfigReader::Read("{\"buttonThreshold\": 1e999}", "input.json", out);
    // The JSON library raises an out-of-range error for this number rather than a parse error, so
    // a reader that handled parse errors alone would let it escape.
    EXPECT_EQ(overflow.rfind("input.json: not valid JSON", 0), 0u) << overflow;
}

TEST(ConfigFile, FailedLoadKeepsTheWorkingConfiguration) {
    InputMapper mapper;
    ASSERT_EQ(mapper.LoadFromText(ValidConfig().dump(), "input.json"), "");
    // Kept to compare addresses after the failed load: the player object must stay in place, so
    // that a pointer fetched earlier still refers to the current player.
    Player* before = mapper.GetPlayer(0);
    json broken = ValidConfig();
    broken["players"][0]["keyboardMap"][0]["key"] = "Nope";
    EXPECT_NE(mapper.LoadFromText(broken.dump(), "input.json"), "");
    EXPECT_TRUE(mapper.isReady());
    EXPECT_EQ(mapper.GetPlayer(0), before);
}

}  // namespace
}  // namespace engine::testing
