// The save file stops taking writes in the middle of play (a folder gone read-only, a full disk):
// the level's result screen says progress is not being saved, in the player's language; the game
// keeps the result and tries again at the next save, and once one works the notice goes and the
// result is on disk. The run's exit status says whether its last save failed.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/setup/RunEnd.h"
#include "game/i18n/Lang.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

struct DiskCase {
    const char* name;
    const char* fail;  // what the disk does to the save file's writes
    const char* mend;
};

void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }

class FailingDisk : public LevelTest, public ::testing::WithParamInterface<DiskCase> {
protected:
    engine::PreferencesStore& Store() { return engine::PlayerPrefs::Current(); }
    void Disk(const std::string& pragma) {
        engine::SqlStatement set = Store().SharedDatabase().Prepare(pragma);
        ASSERT_NE(set.Step(), engine::SqlStatement::StepResult::Error) << pragma;
    }
    /// Plays the level to its end with `points` from hits, through the tally to the stored result.
    void EndLevelWithPoints(int points) {
        Begin();
        lm->score.points = points;
        for (Weapon* w : lm->hand.weapons) w->ammo = 0;
        ASSERT_TRUE(h.RunUntil([&] { return lm->tally.gameOverScoreCalculated; }, 60));
        h.Frames(1);
        ASSERT_TRUE(h.IsShown("GameOverPanel"));
    }
    int ExitStatus() {
        std::FILE* err = std::tmpfile();
        const int status = engine::EndRun(h.engine(), Store(), 0, err);
        std::fclose(err);
        return status;
    }
};

TEST_P(FailingDisk, IsToldOnTheResultInEveryLanguageAndTheNextWorkingSaveKeepsTheResult) {
    Load(0);
    ASSERT_TRUE(Store().IsPersistent());
    EXPECT_FALSE(h.IsShown("SaveNotice"));
    Disk(GetParam().fail);
    EndLevelWithPoints(20000);
    const int result = gm->GetLevelScore(0);
    EXPECT_GE(result, 20000);
    EXPECT_TRUE(Store().LastSaveFailed());
    EXPECT_TRUE(h.IsShown("SaveNotice")) << "the result's save failed, and the player is told";
    for (const char* language : {"English", "French", "German", "Spanish", "Italian", "Portuguese", "Dutch"}) {
        gm->ChangeLanguage(language);  // stored, and saved: that fails too
        h.Frames(1);
        EXPECT_TRUE(h.IsShown("SaveNotice")) << language;
        EXPECT_EQ(h.TextOf("SaveNoticeText"), Lang("languages", language).getString("main_nosave")) << language;
    }
    EXPECT_EQ(ExitStatus(), engine::kSaveFailedExitCode) << "the last save failed";

    Disk(GetParam().mend);
    gm->ChangeLanguage("English");  // the next save
    h.Frames(1);
    EXPECT_FALSE(Store().LastSaveFailed());
    EXPECT_FALSE(h.IsShown("SaveNotice")) << "a save worked: the notice goes";
    engine::PreferencesStore onDisk;
    ASSERT_TRUE(onDisk.Open(Store().Path()).ok);
    EXPECT_EQ(onDisk.GetInt("Level0Score"), result) << "the result kept through the failed saves reached the disk";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailingDisk,
                         ::testing::Values(DiskCase{"ReadOnly", "PRAGMA query_only = 1", "PRAGMA query_only = 0"}),
                         [](const ::testing::TestParamInfo<DiskCase>& param) { return std::string(param.param.name); });

TEST_F(FailingDisk, AWorkingLastSaveEndsTheRunWithItsOwnStatus) {
    Load(0);
    EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace game::testing
