// A save file that is not ours or not whole must never crash the game or be overwritten:
// it is moved aside untouched, one warning says where, and the store starts empty.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::string RandomBytes(std::size_t n) {
    std::mt19937 rng(1234);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real save file of ours with a few values in it.
void MakeOurFile(const fs::path& file) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file).ok);
    for (int i = 0; i < 200; ++i) store.SetInt("Level" + std::to_string(i) + "Score", i);
    ASSERT_TRUE(store.Save());
}

struct BadFile {
    const char* name;
    void (*make)(const fs::path& file);
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class DamagedFile : public ::testing::TestWithParam<BadFile> {
protected:
    TempDir dir;
};

TEST_P(DamagedFile, IsMovedAsideUntouchedAndTheStoreStartsEmpty) {
    const fs::path file = dir / "coopshot.db";
    GetParam().make(file);
    const std::string original = ReadAll(file);

    std::vector<std::string> warnings;
    Debug::SetSink([&](Debug::Level level, const std::string& line) {
        if (level == Debug::Level::Warning) warnings.push_back(line);
    });
    PreferencesStore store;
    auto result = store.Open(file);
    Debug::SetSink(nullptr);

    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_FALSE(result.movedAside.empty());
    EXPECT_EQ(result.movedAside.parent_path(), file.parent_path());
    EXPECT_EQ(result.movedAside.filename().string().rfind("coopshot.db.damaged-", 0), 0u) << result.movedAside;
    EXPECT_EQ(ReadAll(result.movedAside), original);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(result.movedAside.string()), std::string::npos) << warnings[0];
    EXPECT_FALSE(store.HasKey("Level1Score"));

    // The fresh file works and is not taken for damaged on the next start.
    store.SetInt("Level1Score", 700);
    ASSERT_TRUE(store.Save());
    PreferencesStore next;
    auto again = next.Open(file);
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_TRUE(again.movedAside.empty()) << again.message;
    EXPECT_EQ(next.GetInt("Level1Score"), 700);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(BadFile{"RandomBytes", [](const fs::path& f) { WriteAll(f, RandomBytes(8192)); }},
                      BadFile{"TextFile", [](const fs::path& f) { WriteAll(f, "MusicVol=1\nSoundFXVol=0.5\n"); }},
                      BadFile{"SqliteHeaderThenGarbage",
                              [](const fs::path& f) {
                                  WriteAll(f, std::string("SQLite format 3\0", 16) + RandomBytes(4080));
                              }},
                      BadFile{"ForeignDatabase",
                              [](const fs::path& f) {
                                  RunSql(f, "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann');");
                              }},
                      BadFile{"ForeignApplicationId",
                              [](const fs::path& f) {
                                  RunSql(f, "PRAGMA application_id = 305419896; CREATE TABLE prefs(key, kind, value);");
                              }},
                      BadFile{"NewerSchemaVersion",
                              [](const fs::path& f) {
                                  MakeOurFile(f);
                                  RunSql(f, "PRAGMA user_version = 99;");
                              }},
                      BadFile{"OurFileWithATableMissing",
                              [](const fs::path& f) {
                                  MakeOurFile(f);
                                  RunSql(f, "DROP TABLE prefs;");
                              }},
                      BadFile{"SchemaFormatFromTheFuture",
                              [](const fs::path& f) {
                                  MakeOurFile(f);
                                  // Header bytes 44..47: schema format 6, which SQLite refuses as "unsupported file format".
                                  std::string bytes = ReadAll(f);
                                  bytes[47] = 6;
                                  WriteAll(f, bytes);
                              }},
                      BadFile{"WriteVersionFromTheFuture",
                              [](const fs::path& f) {
                                  MakeOurFile(f);
                                  // Header byte 19: a file format version above 2 makes SQLite open the file read-only.
                                  std::string bytes = ReadAll(f);
                                  bytes[19] = static_cast<char>(0xD2);
                                  WriteAll(f, bytes);
                              }},
                      BadFile{"KeysOutOfOrder",
                              [](const fs::path& f) {
                                  MakeOurFile(f);
                                  // Swap two keys' bytes in place ("Level10Score" and "Level11Score" have the same
                                  // length): the file's structure stays whole, but a lookup by key can miss a row,
                                  // and a saved value would be shadowed by a stale duplicate.
                                  std::string bytes = ReadAll(f);
                                  const auto a = bytes.find("Level10Score");
                                  const auto b = bytes.find("Level11Score");
                                  ASSERT_NE(a, std::string::npos);
                                  ASSERT_NE(b, std::string::npos);
                                  std::swap(bytes[a + 6], bytes[b + 6]);
                                  WriteAll(f, bytes);
                              }},
                      BadFile{"NoTablesAndABrokenFreeList",
                              [](const fs::path& f) {
                                  // A file with no tables yet, as a first start leaves it, whose header points the
                                  // free-page list at the header page itself.
                                  std::string bytes(512, '\0');
                                  const std::string magic("SQLite format 3\0", 16);
                                  bytes.replace(0, 16, magic);
                                  const unsigned char header[] = {0x02, 0x00, 0x02, 0x02, 0x00, 0x40, 0x20, 0x20};
                                  for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<char>(header[i]);
                                  bytes[31] = 1;  // one page
                                  bytes[35] = 1;  // first free-list trunk page: page 1
                                  bytes[39] = 0;
                                  bytes[47] = 4;      // schema format
                                  bytes[59] = 1;      // UTF-8
                                  bytes[95] = 46;     // written by SQLite 3.46; any version works here
                                  bytes[100] = 0x0d;  // page 1: an empty table leaf
                                  bytes[105] = 0x02;  // cell content area starts at 512 (0x0200)
                                  WriteAll(f, bytes);
                              }},
                      BadFile{"SchemaRecordSQLiteCannotAllocate",
                              [](const fs::path& f) {
                                  // A file the fuzzer found: reading its schema table answers "out of memory".
                                  const fs::path root = fs::path(COOPSHOT_SOURCE_RESOURCES).parent_path();
                                  const std::string bytes =
                                      ReadAll(root / "fuzz/corpus/preferences_file/schema_out_of_memory.db");
                                  ASSERT_FALSE(bytes.empty());
                                  WriteAll(f, bytes);
                              }},
                      BadFile{"OurFileWithAPageOverwritten",
                              [](const fs::path& f) {
                                  MakeOurFile(f);
                                  std::string bytes = ReadAll(f);
                                  ASSERT_GT(bytes.size(), 8192u);
                                  // Page 2 holds the preferences table; scribble over its header.
                                  for (std::size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = static_cast<char>(0xA5);
                                  WriteAll(f, bytes);
                              }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DamagedFileNames, TwoDamagedFilesInOneSecondGetTwoNames) {
    TempDir dir;
    const fs::path file = dir / "coopshot.db";
    std::vector<fs::path> aside;
    Debug::SetSink([](Debug::Level, const std::string&) {});
    for (int i = 0; i < 2; ++i) {
        WriteAll(file, "not a database " + std::to_string(i));
        PreferencesStore store;
        aside.push_back(store.Open(file).movedAside);
    }
    Debug::SetSink(nullptr);
    ASSERT_NE(aside[0], aside[1]);
    EXPECT_EQ(ReadAll(aside[0]), "not a database 0");
    EXPECT_EQ(ReadAll(aside[1]), "not a database 1");
}

TEST(EmptyFile, IsTakenAsANewSaveFile) {
    TempDir dir;
    const fs::path file = dir / "coopshot.db";
    WriteAll(file, "");
    PreferencesStore store;
    auto result = store.Open(file);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.movedAside.empty());
}

}  // namespace
}  // namespace engine
