// Frame statistics: one line per scene played, percentiles of the steady frames, frames over
// budget, and the first frame (which builds and draws the scene from nothing) reported apart.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/FrameStats.h"

namespace engine::testing {
namespace {

class FrameStatsTest : public ::testing::Test {
protected:
    // The statistics are one shared instance, so the fixture resets it before and after each test;
    // otherwise frames recorded by one test would show up in the next.
    FrameStats& stats = FrameStats::Instance();
    FrameStatsTest() {
        stats.Reset();
        stats.SetBudget(1.0 / 60);
    }
    ~FrameStatsTest() override { stats.Reset(); }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        for (const auto& l : stats.JsonLines()) out.push_back(nlohmann::json::parse(l));
        return out;
    }
};

TEST_F(FrameStatsTest, PercentilesLeaveOutTheFirstFrame) {
    stats.Record("MainMenu", 0.300, 0);  // start-up
    // A hundred frames of 1 to 100 ms follow the 300 ms one. If that first frame were included,
    // the maximum would be 300 and not 100.
    for (int ms = 1; ms <= 100; ++ms) stats.Record("MainMenu", ms / 1000.0, 1.0 / 60);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto& j = lines[0];
    EXPECT_EQ(j["scene"], "MainMenu");
    EXPECT_EQ(j["frames"], 101);
    EXPECT_DOUBLE_EQ(j["first_frame_ms"], 300);
    EXPECT_NEAR(j["work_ms"]["p50"].get<double>(), 50.5, 1);
    EXPECT_NEAR(j["work_ms"]["p95"].get<double>(), 95, 1);
    EXPECT_NEAR(j["work_ms"]["p99"].get<double>(), 99, 1);
    EXPECT_DOUBLE_EQ(j["work_ms"]["max"], 100);
    // The budget is 16.67 ms, so the frames of 1 to 16 ms fit and 84 do not. The first frame is
    // left out here too, or it would be 85.
    EXPECT_EQ(j["frames_over_budget"], 100 - 16);  // 17 ms and up
    EXPECT_NEAR(j["interval_ms"]["p99"].get<double>(), 16.67, 0.01);
    EXPECT_GT(j["peak_rss_mb"].get<double>(), 0);
}

// As the device runs them: a scene change is marked during the frame that loads the next scene,
// which is still the old scene's last frame (it drew the old scene).
TEST_F(FrameStatsTest, EachScenePlayedGetsItsOwnLineEvenWhenLoadedAgain) {
    stats.MarkSceneChange();  // the first scene's load, before any frame
    for (int i = 0; i < 3; ++i) {
        if (i == 2) stats.MarkSceneChange();  // this frame loads the level again
        stats.Record("LevelScene", 0.004, 1.0 / 60);
    }
    for (int i = 0; i < 2; ++i) {
        if (i == 1) stats.MarkSceneChange();  // this one loads level select
        stats.Record("LevelScene", 0.004, 1.0 / 60);
    }
    stats.Record("LevelSelectScene", 0.004, 1.0 / 60);
    stats.Count("rasters", 3);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u) << "no line of one frame for the frame that loaded the next scene";
    EXPECT_EQ(lines[0]["frames"], 3);
    EXPECT_EQ(lines[1]["frames"], 2);
    EXPECT_EQ(lines[2]["scene"], "LevelSelectScene");
    EXPECT_EQ(lines[2]["frames"], 1);
    EXPECT_EQ(lines[2]["rasters"], 3);
    EXPECT_FALSE(lines[0].contains("rasters"));
}

}  // namespace
}  // namespace engine::testing
