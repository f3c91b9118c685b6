#pragma once
// The game's one SQLite file, shared by the preferences store and the game-services client.
// Opening checks that the file is ours and whole; a damaged or foreign file is moved aside
// (never deleted) and a fresh one takes its place, so bad data can neither crash the game
// nor be lost. Commits are durable (WAL, synchronous=FULL): a process killed at any moment
// leaves the last committed state readable.
// Internal to the engine: only engine/prefs and engine/services use it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/SqlStatement.h"

struct sqlite3;

namespace engine {

class Database final {
public:
    struct OpenResult {
        /// True when the file is open and changes will reach the disk.
        bool ok = false;
        /// What went wrong (when !ok: the cause; the caller says what follows for the run), or
        /// what was repaired (a damaged file moved aside).
        std::string message;
        /// Where a damaged or foreign file was moved to; empty when nothing was moved.
        std::filesystem::path movedAside;
    };

    /// Our mark in the file header, so a file of another program is never taken for ours.
    static constexpr int kApplicationId = 0x436F6F70;
    static constexpr int kSchemaVersion = 1;
    /// How long a statement waits for another process's write lock before giving up.
    static constexpr int kBusyTimeoutMs = 5000;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens (creating folder and file when missing) and checks `file`. Never throws.
    /// A file moved aside is also reported with one Debug::Warning line.
    OpenResult Open(const std::filesystem::path& file);
    /// A private in-memory database with the same tables: used when no file could be opened,
    /// so callers always have somewhere to keep this run's data.
    void OpenInMemory();
    void Close();

    bool IsOpen() const { return db_ != nullptr; }
    bool IsOnDisk() const { return IsOpen() && onDisk_; }
    bool InTransaction() const;
    /// While off, commits reach the write-ahead log but are not synced to the disk one by one:
    /// they survive the program being killed, and the next synced commit (the next save) makes
    /// them lasting with its own. For writes that need not be lasting at once (progress counted
    /// during play), so the frame never waits for the disk. On by default.
    bool SetSyncEachCommit(bool on);
    const std::filesystem::path& Path() const { return path_; }

    /// A prepared statement on this connection; check ok(). Must not outlive Close().
    SqlStatement Prepare(std::string_view sql);
    /// The connection's last error text, for log lines.
    std::string LastError() const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    enum class Check { Ready, Fresh, Damaged, Failed };
    struct CheckResult {
        Check check;
        std::string detail;  // why it is damaged or failed
        int version = 0;     // the file's schema version when Ready
    };

    CheckResult OpenConnection(const std::filesystem::path& file);
    CheckResult SetUp();
    CheckResult Inspect();
    CheckResult CheckSchema();
    CheckResult Classify(int code) const;
    /// The same for an error while reading the file's header or schema for the first time.
    CheckResult ClassifyRead(int code) const;
    bool Configure();
    /// Creates or upgrades the tables; the caller holds the write transaction.
    bool Migrate(int fromVersion);
    bool ReadPragmaInt(std::string_view sql, int& out, CheckResult& failure);

    std::unique_ptr<sqlite3, Closer> db_;
    std::filesystem::path path_;
    bool onDisk_ = false;
};

}  // namespace engine
