// A warning that comes every frame is written with a count now and then, not once a frame: a
// body gone wrong once filled gigabytes of output in minutes.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace engine::testing {
namespace {

class RepeatedWarnings : public ::testing::Test {
protected:
    std::vector<std::pair<Debug::Level, std::string>> written;
    RepeatedWarnings() {
        Debug::SetSink([this](Debug::Level level, const std::string& line) { written.emplace_back(level, line); });
    }
    ~RepeatedWarnings() override { Debug::SetSink(nullptr); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& [level, line] : written) lines.push_back(line);
        return lines;
    }
};

TEST_F(RepeatedWarnings, AreWrittenTheFirstTimeThenAtEachPowerOfTenWithTheCount) {
    // Two bodies going wrong in turn, a frame at a time: neither hides the other's count.
    for (int frame = 0; frame < 1000; ++frame) {
        Debug::Warning("Rigidbody2D on 'Basic': position or rotation is not a number; the body stays put");
        if (frame < 12) Debug::Error("Splats: no egg template");
    }
    const std::string body = "Rigidbody2D on 'Basic': position or rotation is not a number; the body stays put";
    EXPECT_EQ(Lines(), (std::vector<std::string>{body, "Splats: no egg template", body + " (10 times so far)",
                                                 "Splats: no egg template (10 times so far)",
                                                 body + " (100 times so far)", body + " (1000 times so far)"}));
    written.clear();
    for (int i = 0; i < 5; ++i) Debug::Warning(body);
    // The end of the run gives every count not written yet, at the level it came with.
    Debug::ReportRepeats();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], std::make_pair(Debug::Level::Warning, body + " (1005 times in all)"));
    EXPECT_EQ(written[1],
              std::make_pair(Debug::Level::Error, std::string("Splats: no egg template (12 times in all)")));
    // Counting starts afresh after the report.
    written.clear();
    Debug::Warning(body);
    EXPECT_EQ(Lines(), std::vector<std::string>{body});
}

TEST_F(RepeatedWarnings, LinesThatDifferAndPlainLogLinesAreAllWritten) {
    for (int i = 0; i < 20; ++i) Debug::Warning("Collider on 'Crate': layer " + std::to_string(40 + i) + " is outside");
    for (int i = 0; i < 20; ++i) Debug::Log("Controller connected: Pad");
    EXPECT_EQ(written.size(), 40u);
    written.clear();
    Debug::ReportRepeats();
    EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace engine::testing
