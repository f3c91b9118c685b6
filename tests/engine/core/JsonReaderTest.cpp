// The one reader of the data files: what it accepts, and the one line it gives for what it does
// not, in the same words for every file.
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/JsonReader.h"

namespace engine {
namespace {

using nlohmann::json;

// What one read of `document` records.
std::string ErrorOf(const json& document, const std::function<void(JsonReader&)>& read) {
    // The reader records into a string its caller owns, so the string is made first and returned
    // once the read is over. Still empty means nothing was refused.
    std::string error;
    JsonReader r(document, "", error);
    read(r);
    return error;
}

// One row of the table below. The line recorded must equal error to the letter, so rewording a
// message in the reader breaks every row that expects it. The name ends up in the test's name,
// where googletest takes only letters, digits and underscores, and no two rows may share one.
struct ValueCase {
    const char* name;
    json value;
    std::function<void(JsonReader&)> read;  // reads field "x"
    std::string error;                      // "" when the value is taken
};

class FieldValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FieldValues, AreTakenOrRefusedInOneLine) {
    // The inner braces start with a text, so the library builds an object and not a list: a row
    // with 4.5 is read from {"x":4.5}.
    EXPECT_EQ(ErrorOf(json{{"x", GetParam().value}}, GetParam().read), GetParam().error);
}

// Gives a read to put in a row. The limits are captured by copy because min and max are gone by
// the time the test runs it. The number read is dropped: only the recorded line counts.
auto Number(float min, float max) {
    return [=](JsonReader& r) { r.Number("x", 0, min, max); };
}
// The same for whole numbers. The limits are part of the expected line, so Whole(0, 7) must go
// with "from 0 to 7" in its row.
auto Whole(int min, int max) {
    return [=](JsonReader& r) { r.Integer("x", 0, min, max); };
}

// Limits belong to the range: 4 from 0 to 4 and 7 from 0 to 7 are both taken. For whole numbers
// the JSON type decides, not the value, so 7.0 is refused, while a list of numbers takes a plain
// 1. The smallest signed value is written as a subtraction because its digits alone do not fit a
// long long. The last row fixes how a long value is cut: an opening quote, 36 letters and three
// dots, 40 characters in all.
INSTANTIATE_TEST_SUITE_P(
    JsonReader, FieldValues,
    ::testing::Values(
        ValueCase{"NumberAtTheTop", 4.0, Number(0, 4), ""},
        ValueCase{"NumberPastTheTop", 4.5, Number(0, 4), "field \"x\": expected a number from 0 to 4, got 4.5"},
        // Above float's range: a check made after narrowing would see infinity and compare it wrongly.
        ValueCase{"NumberPastAFloat", 1e39, Number(0.05f, 4),
                  "field \"x\": expected a number from 0.05 to 4, got 1e+39"},
        ValueCase{"NumberAsText", "3", Number(0, 4), "field \"x\": expected a number from 0 to 4, got \"3\""},
        ValueCase{"WholeNumber", 7, Whole(0, 7), ""},
        ValueCase{"WholeNumberWithAFraction", 7.0, Whole(0, 7),
                  "field \"x\": expected a whole number from 0 to 7, got 7.0"},
        ValueCase{"NegativeWholeNumber", -1, Whole(0, 7), "field \"x\": expected a whole number from 0 to 7, got -1"},
        // 2^32 wraps to 0 in 32 bits; 2^64 - 1 reads as -1 if taken as signed.
        ValueCase{"WholeNumberThatWrapsAnInt", 4294967296LL, Whole(0, 1000),
                  "field \"x\": expected a whole number from 0 to 1000, got 4294967296"},
        ValueCase{"LargestUnsigned", 18446744073709551615ULL, Whole(-5, 1000),
                  "field \"x\": expected a whole number from -5 to 1000, got 18446744073709551615"},
        ValueCase{"SmallestSigned", -9223372036854775807LL - 1, Whole(-5, 1000),
                  "field \"x\": expected a whole number from -5 to 1000, got -9223372036854775808"},
        ValueCase{"FlagAsNumber", 1, [](JsonReader& r) { r.Flag("x", false); },
                  "field \"x\": expected true or false, got 1"},
        ValueCase{"EmptyText", "", [](JsonReader& r) { r.Text("x", "a"); },
                  "field \"x\": expected a non-empty text, got \"\""},
        ValueCase{"ChoiceNotOffered", "sinus",
                  [](JsonReader& r) {
                      // The refusal lists the choices in the order given here, so swapping them
                      // changes the expected line.
                      r.Choice("x", {"sine", "saw"}, -1);
                  },
                  "field \"x\": expected one of sine, saw, got \"sinus\""},
        ValueCase{"PairOfNumbers", json::array({0.5, 1}),
                  [](JsonReader& r) {
                      // The length of the array tells the reader how many numbers to want. Here
                      // [0.5,1] has two, both from 0.05 to 4, so nothing is recorded.
                      std::array<float, 2> out{};
                      r.Numbers("x", out, 0.05f, 4);
                  },
                  ""},
        ValueCase{"PairWithAnInfinityLikeNumber", json::array({1e39, 1}),
                  [](JsonReader& r) {
                      // One bad number refuses the list as a whole: 1 is within range, 1e39 is
                      // not, and the line shows both. A list of texts instead names the bad entry,
                      // as x[1] in the next row.
                      std::array<float, 2> out{};
                      r.Numbers("x", out, 0.05f, 4);
                  },
                  "field \"x\": expected a list of 2 numbers, each from 0.05 to 4, got [1e+39,1]"},
        ValueCase{"TextInAList", json::array({"a", 3}), [](JsonReader& r) { r.Texts("x", 1, 8); },
                  "field \"x[1]\": expected a non-empty text, got 3"},
        ValueCase{"TooManyObjects", json::array({json::object(), json::object()}),
                  [](JsonReader& r) { r.Objects("x", 1, 1); },
                  "field \"x\": expected a list of 1 objects, got [{},{}]"},
        ValueCase{"ObjectAsNumber", 3, [](JsonReader& r) { r.RequiredObject("x"); },
                  "field \"x\": expected an object, got 3"},
        ValueCase{"LongValueShownShort", std::string(100, 'a'), [](JsonReader& r) { r.Flag("x", false); },
                  "field \"x\": expected true or false, got \"" + std::string(36, 'a') + "..."}),
    [](const auto& test) { return std::string(test.param.name); });

// A missing field is refused in the same words as a wrong value, with "nothing" where the value
// would be shown. Texts refuses a missing list too, though its name does not say "required".
TEST(JsonReader, MissingRequiredFieldsAreNamed) {
    EXPECT_EQ(ErrorOf(json::object(), [](JsonReader& r) { r.RequiredInteger("count", 1, 9); }),
              "field \"count\": expected a whole number from 1 to 9, got nothing");
    EXPECT_EQ(ErrorOf(json::object(), [](JsonReader& r) { r.RequiredText("name"); }),
              "field \"name\": expected a non-empty text, got nothing");
    EXPECT_EQ(ErrorOf(json::object(), [](JsonReader& r) { r.Texts("walk", 1, 8); }),
              "field \"walk\": expected a list of 1 to 8 texts, got nothing");
}

TEST(JsonReader, FieldPathsRunFromTheTopAndOnlyTheFirstProblemIsKept) {
    // Two levels. The first has no speed, which is no problem because Number has a fallback. The
    // second has a speed of the wrong type and also an unknown field, so it could be refused
    // twice.
    const json doc = {{"levels", {{{"name", "a"}}, {{"name", "b"}, {"speed", "fast"}, {"sped", 1}}}}};
    const std::string error = ErrorOf(doc, [](JsonReader& root) {
        // Each level gets its own reader, whose path starts with its place in the list, counted
        // from 0: the second one reports as levels[1]. They all record into root's string, which
        // is how a problem inside a level silences later ones.
        for (JsonReader& level : root.Objects("levels", 1, 15)) {
            level.Number("speed", 1, 0, 50);
            level.AllowOnly({"name", "speed"});
        }
        // The third problem in a row. If a later one replaced the first, the line would end in
        // "something else".
        root.Fail("levels", "something else");
    });
    EXPECT_EQ(error, "field \"levels[1].speed\": expected a number from 0 to 50, got \"fast\"");
}

TEST(JsonReader, UnknownFieldsAreRefusedWithWhatIsAllowed) {
    EXPECT_EQ(ErrorOf(json{{"world", {{"wrold", 1}}}},
                      [](JsonReader& r) {
                          // The reader for the inner object carries "world" in its path, so the
                          // misspelt key is reported as world.wrold and not just wrold.
                          r.Object("world").AllowOnly({"levelWidth", "orthographicSize"});
                      }),
              "field \"world.wrold\": unknown field; expected one of levelWidth, orthographicSize");
}

TEST(JsonReader, AfterAProblemEveryReadGivesItsFallback) {
    const json doc = {{"a", "x"}, {"b", 5}};
    std::string error;
    JsonReader r(doc, "", error);
    // The text "x" is no whole number, so this read records the problem that the next ones run
    // into.
    r.Integer("a", 0, 0, 9);
    // The 5 in the file is within 0 to 9 and would be taken by itself, yet the fallback 3 comes
    // back. Code that reads a file can therefore run straight through and ask ok() once at the
    // end, but must not use the values when it says false.
    EXPECT_EQ(r.Integer("b", 3, 0, 9), 3);
    EXPECT_FALSE(r.ok());
}

TEST(JsonReader, AFileKeyWithALineBreakStaysOnOneLine) {
    // The key comes from the file and is repeated in the message, so its line break has to be
    // replaced, here by a question mark.
    const std::string error = ErrorOf(json{{"bad\nkey", 1}}, [](JsonReader& r) { r.AllowOnly({"good"}); });
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error, "field \"bad?key\": unknown field; expected one of good");
}

// The data-file loader: everything wrong with a file is one line that starts with its path.
class DataFiles : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time from writing to one another's
    // file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("coopshot-datafile-" + std::to_string(::getpid()) + ".json");
    // Removing a file that was never written is no error, so the test of the missing file may
    // share this fixture.
    void TearDown() override { std::filesystem::remove(file); }
    std::string ReadWritten(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Read opens the file. Opening also empties it, which lets one test write many texts to
        // the same path.
        std::ofstream(file) << text;
        return DataFile::Read(file, [](JsonReader& root) {
            root.AllowOnly({"speed"});
            root.Number("speed", 1, 0, 50);
        });
    }
};

TEST_F(DataFiles, AWholeFileReadsAsNothingWrong) { EXPECT_EQ(ReadWritten(R"({"speed": 2})"), ""); }

TEST_F(DataFiles, EachProblemIsOneLineStartingWithThePath) {
    const std::string path = file.string();
    const struct {
        const char* text;
        std::string line;
    } cases[] = {
        {R"({"speed": 200})", path + ": field \"speed\": expected a number from 0 to 50, got 200"},
        {R"({"sped": 2})", path + ": field \"sped\": unknown field; expected one of speed"},
        {R"([1, 2])", path + ": expected an object at the top, got [1,2]"},
        {"{\"speed\": 2,\n\n", path + ": not valid JSON (parse error at line 3, column 1: syntax error while parsing "
                                      "object key - unexpected end of input; expected string literal)"},
        // Beyond every range a number can have: the parser itself refuses it.
        {R"({"speed": 1e999})", path + ": not valid JSON (number overflow parsing '1e999')"},
    };
    for (const auto& c : cases) {
        const std::string line = ReadWritten(c.text);
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST_F(DataFiles, AMissingFileIsOneLineToo) {
    // The callback reads nothing, so the line can only come from failing to open the file.
    EXPECT_EQ(DataFile::Read("/nonexistent/level.json", [](JsonReader&) {}),
              "/nonexistent/level.json: cannot be read (missing or not permitted)");
}

}  // namespace
}  // namespace engine
