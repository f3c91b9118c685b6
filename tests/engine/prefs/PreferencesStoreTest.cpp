/*
 * Checks what a caller of the preferences store can rely on: typed values that survive a restart,
 * changes that stay in memory until a save, and failures that are reported without losing data.
 * Most tests write through one store, then open a second one on the same file and read back, so
 * the values checked there must have come through the database. Three parameterized suites cover
 * edge values, unusable paths and the environment variables behind the default path. Log warnings
 * are collected through a global sink, and the last test drives the static facade; both are
 * process-wide state, so the tests put them back before they end.
 */
#include "engine/prefs/PreferencesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/ParamName.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

class PreferencesStoreTest : public ::testing::Test {
protected:
    fs::path file() const { return dir / "coopshot.db"; }

    // Opens a new store on the test file, as the next run of the game would.
    std::unique_ptr<PreferencesStore> Reopen() {
        // The store is held by pointer so that a test can close it early, either by leaving a
        // block or with reset().
        auto store = std::make_unique<PreferencesStore>();
        auto result = store->Open(file());
        EXPECT_TRUE(result.ok) << result.message;
        // A file set aside as damaged would still give ok, with an empty store, so this check
        // keeps lost data from passing as a clean start.
        EXPECT_TRUE(result.movedAside.empty()) << result.message;
        return store;
    }

    TempDir dir;
};

// Saves twice because the second save has to change rows the first one already wrote: one key is
// removed and another switches from int to float.
TEST_F(PreferencesStoreTest, SavedValuesSurviveReopenWithTheirTypes) {
    {
        auto store = Reopen();
        store->SetInt("Level3Score", 42000);
        store->SetFloat("MusicVol", 0.25f);
        store->SetInt("Gone", 7);
        store->SetInt("TypeChanges", 1);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("Gone");
        store->SetFloat("TypeChanges", 2.5f);
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("Level3Score"), 42000);
    EXPECT_FLOAT_EQ(store->GetFloat("MusicVol", 1.0f), 0.25f);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("Gone", -1), -1);
    // A key read as the other type answers the caller's default.
    EXPECT_EQ(store->GetInt("TypeChanges", -1), -1);
    EXPECT_FLOAT_EQ(store->GetFloat("TypeChanges"), 2.5f);
    // The mismatch is checked in the other direction too: an int of 42000 is not converted to
    // float, so the default 9.0 comes back.
    EXPECT_FLOAT_EQ(store->GetFloat("Level3Score", 9.0f), 9.0f);
}

TEST_F(PreferencesStoreTest, DeleteAllEmptiesTheFileOnSaveButKeepsLaterSets) {
    {
        auto store = Reopen();
        for (int i = 0; i < 15; ++i) store->SetInt("Level" + std::to_string(i) + "Score", i * 1000);
        ASSERT_TRUE(store->Save());
        // The fifteen scores are already on disk here, so the next save must remove those rows and
        // still write the key set after this call.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("Level0Score"));
        store->SetFloat("Sensitivity", 4.0f);
        ASSERT_TRUE(store->Save());
    }
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("Level0Score"));
    // The loop ran from 0 to 14, so this is the last key written; with Level0Score it checks both
    // ends of the range.
    EXPECT_FALSE(store->HasKey("Level14Score"));
    EXPECT_FLOAT_EQ(store->GetFloat("Sensitivity"), 4.0f);
}

TEST_F(PreferencesStoreTest, ReadsNeverSeeTheDiskAndUnsavedChangesAreNotWritten) {
    auto store = Reopen();
    store->SetInt("BonusScore", 12);
    ASSERT_TRUE(store->Save());
    store->SetInt("BonusScore", 99);
    EXPECT_EQ(store->GetInt("BonusScore"), 99);
    EXPECT_TRUE(store->HasUnsavedChanges());
    // The first store is still open and holds 99 in memory, while a second store on the same file
    // sees only the saved 12.
    EXPECT_EQ(Reopen()->GetInt("BonusScore"), 12);
}

TEST_F(PreferencesStoreTest, NaNIsRefusedAndTheOldValueKept) {
    std::vector<std::string> warnings;
    // The sink captures a local vector by reference, so it has to be removed before the test
    // returns.
    Debug::SetSink([&](Debug::Level, const std::string& line) { warnings.push_back(line); });
    // This store is never opened, which shows that the NaN check happens when the value is set and
    // needs no file.
    PreferencesStore store;
    store.SetFloat("MusicVol", 0.5f);
    store.SetFloat("MusicVol", std::numeric_limits<float>::quiet_NaN());
    Debug::SetSink(nullptr);
    EXPECT_FLOAT_EQ(store.GetFloat("MusicVol"), 0.5f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("MusicVol"), std::string::npos);
}

TEST_F(PreferencesStoreTest, FailedSaveKeepsChangesForTheNextSave) {
    auto store = Reopen();
    store->SetInt("Level0Score", 1);
    ASSERT_TRUE(store->Save());

    // Another connection holding the write lock makes the save fail after its short wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the save
    // below is sure to find it held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::string> warnings;
    Debug::SetSink([&](Debug::Level, const std::string& line) { warnings.push_back(line); });
    store->SetInt("Level0Score", 2);
    EXPECT_FALSE(store->Save());
    Debug::SetSink(nullptr);
    // The lock must be released before the retry further down, which is expected to succeed with
    // no new SetInt call.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file().string()), std::string::npos) << warnings[0];
    EXPECT_TRUE(store->HasUnsavedChanges());
    ASSERT_TRUE(store->Save());
    // Closes the store first, so the value read next comes from a file that no other store has
    // open.
    store.reset();
    EXPECT_EQ(Reopen()->GetInt("Level0Score"), 2);
}

// Values at the edges of their types come back exactly.
using Stored = std::variant<int, float>;
// The type held by the variant picks the setter and getter: Stored{0} runs the int path and
// Stored{0.1f} the float path.
class PreferenceRoundTrip : public PreferencesStoreTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(PreferenceRoundTrip, ValueComesBackExactly) {
    const Stored value = GetParam();
    {
        auto store = Reopen();
        // get_if gives null when the variant holds a float. The key contains quotes, a semicolon
        // and a comment marker, which would break a statement built by pasting the key into SQL
        // text.
        if (auto* i = std::get_if<int>(&value))
            store->SetInt("Key with 'quotes'; --", *i);
        else
            store->SetFloat("Key with 'quotes'; --", std::get<float>(value));
        ASSERT_TRUE(store->Save());
    }
    auto store = Reopen();
    if (auto* i = std::get_if<int>(&value)) {
        // The default 123 is none of the tested values, so a key that went missing cannot look
        // like a correct result.
        EXPECT_EQ(store->GetInt("Key with 'quotes'; --", 123), *i);
    } else {
        const float f = std::get<float>(value);
        const float back = store->GetFloat("Key with 'quotes'; --", 123.0f);
        // Compares bytes because -0.0f == 0.0f is true: a lost sign would pass an ordinary
        // equality check.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << f << " came back as " << back;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, PreferenceRoundTrip,
                         ::testing::Values(Stored{0}, Stored{-1}, Stored{std::numeric_limits<int>::max()},
                                           Stored{std::numeric_limits<int>::min()}, Stored{0.1f}, Stored{-0.0f},
                                           Stored{std::numeric_limits<float>::denorm_min()},
                                           Stored{std::numeric_limits<float>::max()},
                                           Stored{std::numeric_limits<float>::infinity()}),
                         [](const auto& test) {
                             // The type prefix keeps test names distinct when an int and a float
                             // have the same number, such as 0 and -0.0; GoogleTest rejects
                             // duplicate names.
                             const auto& c = test.param;
                             return std::holds_alternative<int>(c)
                                        ? "Int" + ::engine::testing::NumberName(std::get<int>(c))
                                        : "Float" + ::engine::testing::NumberName(std::get<float>(c));
                         });

// Where the save file may not be created: the store says why and carries on in memory.
struct UnusablePath {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; each prepares
    // the obstacle under root and returns the path to open.
    fs::path (*make)(const fs::path& root);
    friend void PrintTo(const UnusablePath& c, std::ostream* os) { *os << c.name; }
};
class UnusableLocation : public PreferencesStoreTest, public ::testing::WithParamInterface<UnusablePath> {};

TEST_P(UnusableLocation, OpenFailsWithAMessageAndTheStoreStaysInMemory) {
    const fs::path target = GetParam().make(dir.path());
    PreferencesStore store;
    auto result = store.Open(target);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Level0Score", 5);
    EXPECT_EQ(store.GetInt("Level0Score"), 5);
    // Save reports false although the value is readable, since nothing could be written to a file.
    EXPECT_FALSE(store.Save());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableLocation,
                         ::testing::Values(UnusablePath{"FolderUnderAFile",
                                                        [](const fs::path& root) {
                                                            // The temporary stream closes at the end of this
                                                            // statement, so a regular file stands where a parent
                                                            // folder would be needed.
                                                            std::ofstream(root / "plain-file") << "x";
                                                            return root / "plain-file" / "coopshot" / "coopshot.db";
                                                        }},
                                           UnusablePath{"FileIsAFolder",
                                                        [](const fs::path& root) {
                                                            // Here the parent folder is fine, but the target
                                                            // name itself is taken by a folder.
                                                            fs::create_directories(root / "coopshot.db");
                                                            return root / "coopshot.db";
                                                        }},
                                           UnusablePath{"NoPathKnown", [](const fs::path&) { return fs::path(); }}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreferencesStoreTest, OpenCreatesMissingFolders) {
    PreferencesStore store;
    const fs::path deep = dir / "a" / "b" / "coopshot.db";
    ASSERT_TRUE(store.Open(deep).ok);
    store.SetInt("X", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(deep));
}

TEST_F(PreferencesStoreTest, ChangesMadeBeforeOpenAreKeptOnTopOfTheFile) {
    {
        auto store = Reopen();
        store->SetInt("A", 1);
        store->SetInt("B", 1);
        ASSERT_TRUE(store->Save());
    }
    PreferencesStore store;
    // Set before any file is known, this change must win over the B=1 that Open finds on disk,
    // while A is still loaded from the file.
    store.SetInt("B", 2);
    ASSERT_TRUE(store.Open(file()).ok);
    EXPECT_EQ(store.GetInt("A"), 1);
    EXPECT_EQ(store.GetInt("B"), 2);
    // B=2 exists only in memory until a save, so opening must not clear the unsaved mark.
    EXPECT_TRUE(store.HasUnsavedChanges());
}

struct EnvCase {
    const char* name;
    // nullopt means the variable is unset and "" means it is set but empty; the cases expect the
    // same fallback path for both.
    std::optional<std::string> xdg;
    const char* expected;  // relative to HOME
    friend void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }
};
class DefaultLocation : public ::testing::TestWithParam<EnvCase> {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* v = std::getenv("HOME")) oldHome = v;
        if (const char* v = std::getenv("XDG_DATA_HOME")) oldXdg = v;
    }
    // The environment belongs to the whole process, so without this later tests would run with the
    // made-up HOME.
    void TearDown() override {
        Restore("HOME", oldHome);
        Restore("XDG_DATA_HOME", oldXdg);
    }
    // An empty optional removes the variable instead of setting it to "". The test body uses this
    // too, to put its case in place.
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> oldHome, oldXdg;
};

TEST_P(DefaultLocation, FollowsXdgDataHome) {
    setenv("HOME", "/home/player", 1);
    Restore("XDG_DATA_HOME", GetParam().xdg);
    EXPECT_EQ(PreferencesStore::DefaultPath(), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Env, DefaultLocation,
    ::testing::Values(EnvCase{"Set", "/data/xdg", "/data/xdg/coopshot/coopshot.db"},
                      EnvCase{"Unset", std::nullopt, "/home/player/.local/share/coopshot/coopshot.db"},
                      EnvCase{"Empty", "", "/home/player/.local/share/coopshot/coopshot.db"},
                      EnvCase{"RelativeIsIgnored", "rel/dir", "/home/player/.local/share/coopshot/coopshot.db"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerPrefsFacade, GoesToTheStoreInUseAndBackToMemory) {
    PreferencesStore store;
    PlayerPrefs::Use(&store);
    PlayerPrefs::SetInt("TargetingType", 1);
    EXPECT_EQ(store.GetInt("TargetingType"), 1);
    // The facade holds a pointer to a local store, so it must be switched away before that store
    // is destroyed.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("TargetingType"));
    PlayerPrefs::SetFloat("MusicVol", 0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVol"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::Save());  // memory only: nothing reached a disk
    EXPECT_FALSE(store.HasKey("MusicVol"));
    // The facade's in-memory values outlast this test, so MusicVol is cleared to keep it from
    // showing up in later ones.
    PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace engine
