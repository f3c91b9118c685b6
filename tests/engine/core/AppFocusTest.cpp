// The window's focus as the game hears it: one "lost" per time away however many ways the
// device says so (focus lost, then minimised), one "gained" on the way back.
#include <gtest/gtest.h>

#include "engine/core/AppFocus.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

TEST(AppFocus, OneLossAndOneReturnPerTimeAwayAndAFreshEngineStartsFocused) {
    Engine engine;
    int lost = 0, gained = 0;
    AppFocus::lost().Subscribe([&] { ++lost; });
    AppFocus::gained().Subscribe([&] { ++gained; });
    AppFocus::ReportGained();
    EXPECT_EQ(gained, 0) << "already focused";
    AppFocus::ReportLost();
    AppFocus::ReportLost();  // minimised after losing the focus
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(AppFocus::hasFocus());
    AppFocus::ReportGained();
    AppFocus::ReportGained();  // restored, then focused
    EXPECT_EQ(gained, 1);
    AppFocus::ReportLost();
    EXPECT_EQ(lost, 2);
    AppFocus::Reset();
    EXPECT_TRUE(AppFocus::hasFocus());
    AppFocus::ReportLost();
    EXPECT_EQ(lost, 2) << "a reset drops the listeners of the run before";
}

}  // namespace
}  // namespace engine
