// Where files are kept only once told (the browser's storage), the device writes the save
// through after each commit: the hook must come after every save that reached the file, and
// never for one that did not (nothing to write, or a store kept in memory).
#include <gtest/gtest.h>

#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/SqlTransaction.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class SaveWriteThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        SqlTransaction::SetAfterCommit([this] { ++written; });
    }
    void TearDown() override { SqlTransaction::SetAfterCommit(nullptr); }

    int written = 0;
    testing::TempDir dir;
};

TEST_F(SaveWriteThroughTest, EachSaveThatReachesTheFileIsWrittenThrough) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(dir / "coopshot.db").ok);
    const int afterOpen = written;
    store.SetInt("Level1Score", 1200);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(written, afterOpen + 1);
    store.SetFloat("MusicVol", 0.5f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(written, afterOpen + 2);
}

TEST_F(SaveWriteThroughTest, AStoreInMemoryWritesNothingThrough) {
    PreferencesStore store;  // never opened: the game plays on and keeps nothing
    store.SetInt("Level1Score", 1200);
    store.Save();
    EXPECT_EQ(written, 0);
}

}  // namespace
}  // namespace engine
