#include "engine/prefs/Database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/prefs/SqlTransaction.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The whole file's schema, the game-services tables included: one version number then
// describes everything in the file. Entry v holds the statements that take a file from
// version v to v + 1.
const std::vector<std::vector<const char*>> kMigrations = {
    {
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK(kind IN (0, 1)),"
        " value NOT NULL) WITHOUT ROWID",
        "CREATE TABLE achievements(id TEXT PRIMARY KEY NOT NULL, percent REAL NOT NULL,"
        " unlocked INTEGER NOT NULL DEFAULT 0, unlock_time INTEGER) WITHOUT ROWID",
        "CREATE TABLE leaderboard_best(leaderboard TEXT PRIMARY KEY NOT NULL, score INTEGER NOT NULL,"
        " time INTEGER NOT NULL) WITHOUT ROWID",
        "CREATE TABLE score_history(id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL,"
        " score INTEGER NOT NULL, time INTEGER NOT NULL)",
        "CREATE INDEX score_history_by_board ON score_history(leaderboard, id)",
    },
};

struct TableShape {
    const char* name;
    std::vector<const char*> columns;
};

// What the current version's code reads and writes; a file of our version without it is damaged.
const std::vector<TableShape> kExpectedTables = {
    {"prefs", {"key", "kind", "value"}},
    {"achievements", {"id", "percent", "unlocked", "unlock_time"}},
    {"leaderboard_best", {"leaderboard", "score", "time"}},
    {"score_history", {"id", "leaderboard", "score", "time"}},
};

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Errors that come from the machine rather than from what is in the file. They may pass, so a
// file that meets one is left where it is and the game carries on without saving.
bool IsEnvironmentError(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_NOLFS:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL: return true;
        case SQLITE_READONLY: return code != SQLITE_READONLY;  // a journal or lock file that cannot be written
        default: return false;
    }
}

std::string EnsureFolder(const fs::path& dir) {
    if (dir.empty()) return {};
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fmt::format("Cannot create the data folder {}: {}", dir.string(), ec.message());
    if (!fs::is_directory(dir, ec)) return fmt::format("The data folder {} is not a folder", dir.string());
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        return fmt::format("The data folder {} is not writable: {}", dir.string(), std::strerror(errno));
    }
    return {};
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::array<char, 32> buf{};
    std::strftime(buf.data(), buf.size(), "%Y%m%d-%H%M%S", &tm);
    return buf.data();
}

fs::path FreeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    fs::path candidate = base;
    std::error_code ec;
    for (int i = 2; fs::exists(candidate, ec) && i < 1000; ++i) candidate = base + "-" + std::to_string(i);
    return candidate;
}

// Moves the file and its journal files aside. A journal left behind could be replayed into
// the fresh file that takes the old one's place, so one that cannot be moved is removed.
std::string MoveAside(const fs::path& file, fs::path& aside) {
    aside = FreeAsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return fmt::format("could not rename it to {}: {}", aside.string(), ec.message());
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = file.string() + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, aside.string() + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (ec) return fmt::format("could not move or remove {}: {}", side.string(), ec.message());
    }
    return {};
}

}  // namespace

void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Database::Database() = default;
Database::~Database() = default;

void Database::Close() {
    db_.reset();
    path_.clear();
    onDisk_ = false;
}

bool Database::InTransaction() const { return db_ && sqlite3_get_autocommit(db_.get()) == 0; }

bool Database::SetSyncEachCommit(bool on) {
    // The setting cannot change inside a transaction; both texts are our own constants.
    if (!IsOnDisk() || InTransaction()) return false;
    return Prepare(on ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL").Run();
}

SqlStatement Database::Prepare(std::string_view sql) {
    // A closed database hands out a statement that fails, never a call on a null connection.
    if (!db_) return {};
    return SqlStatement(db_.get(), sql);
}

std::string Database::LastError() const { return db_ ? sqlite3_errmsg(db_.get()) : "no database open"; }

Database::OpenResult Database::Open(const fs::path& file) {
    Close();
    OpenResult result;
    if (file.empty()) {
        result.message = "No data folder for the save file: neither XDG_DATA_HOME nor HOME is set (pass --data-dir)";
        return result;
    }
    if (std::string problem = EnsureFolder(file.parent_path()); !problem.empty()) {
        result.message = problem;
        return result;
    }
    CheckResult check = OpenConnection(file);
    if (check.check == Check::Damaged) {
        Close();
        fs::path aside;
        if (std::string problem = MoveAside(file, aside); !problem.empty()) {
            result.message = fmt::format("Save file {} is unreadable ({}) and {}; it was left as it is", file.string(),
                                         check.detail, problem);
            return result;
        }
        result.movedAside = aside;
        result.message = fmt::format("Save file {} was unreadable ({}); moved it to {} and started afresh",
                                     file.string(), check.detail, aside.string());
        Debug::Warning(result.message);
        check = OpenConnection(file);
    }
    if (check.check != Check::Ready) {
        Close();
        result.message = fmt::format("Cannot use the save file {}: {}", file.string(), check.detail);
        return result;
    }
    path_ = file;
    onDisk_ = true;
    result.ok = true;
    return result;
}

void Database::OpenInMemory() {
    Close();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    bool ready = rc == SQLITE_OK;
    if (ready) {
        SqlTransaction tx(*this);
        ready = tx.ok() && Migrate(0) && tx.Commit();
        if (!ready) Debug::Error(fmt::format("Cannot create the in-memory database: {}", LastError()));
    } else {
        Debug::Error(fmt::format("Cannot create the in-memory database: {}", LastError()));
    }
    if (!ready) db_.reset();
}

Database::CheckResult Database::OpenConnection(const fs::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) return {Check::Failed, LastError()};
    sqlite3_extended_result_codes(db_.get(), 1);
    // Another copy of the game may hold the write lock for a moment (its first-run set-up, a
    // save); wait for it, but never forever.
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_.get(), "main") == 1) return {Check::Failed, "the file is read-only"};

    CheckResult setUp = SetUp();
    if (setUp.check != Check::Ready) return setUp;
    if (!Configure()) return Classify(sqlite3_extended_errcode(db_.get()));
    return setUp;
}

// Inspection, first-run set-up and the schema check are one write transaction. A second copy
// of the game opening the same file at the same moment waits for it (busy timeout) and then
// finds either no tables or all of them: a file that another process is still setting up is
// never seen half-made, so never taken for another program's file.
Database::CheckResult Database::SetUp() {
    SqlTransaction tx(*this);
    if (!tx.ok()) return ClassifyRead(sqlite3_extended_errcode(db_.get()));
    CheckResult inspected = Inspect();
    if (inspected.check != Check::Ready && inspected.check != Check::Fresh) return inspected;
    const int version = inspected.check == Check::Ready ? inspected.version : 0;
    if (!Migrate(version)) {
        // Read the error now: the rollback when `tx` ends replaces it with "not an error".
        const int code = sqlite3_extended_errcode(db_.get());
        if (IsBusy(code)) return {Check::Failed, "it is in use by another program"};
        if (IsEnvironmentError(code))
            return {Check::Failed, fmt::format("could not set up its tables: {}", LastError())};
        // The file passed its checks, yet creating our tables in it failed: it is damaged.
        return {Check::Damaged, fmt::format("could not set up its tables: {}", LastError())};
    }
    CheckResult schema = CheckSchema();
    if (schema.check != Check::Ready) return schema;
    if (!tx.Commit()) return Classify(sqlite3_extended_errcode(db_.get()));
    return {Check::Ready, {}, kSchemaVersion};
}

bool Database::ReadPragmaInt(std::string_view sql, int& out, CheckResult& failure) {
    SqlStatement stmt = Prepare(sql);
    if (stmt.ok() && stmt.Step() == SqlStatement::StepResult::Row) {
        out = static_cast<int>(stmt.ColumnInt(0));
        return true;
    }
    failure = ClassifyRead(stmt.lastCode());
    return false;
}

Database::CheckResult Database::Classify(int code) const {
    if (IsDamage(code)) return {Check::Damaged, LastError()};
    if (IsBusy(code)) return {Check::Failed, "it is in use by another program"};
    return {Check::Failed, LastError()};
}

Database::CheckResult Database::ClassifyRead(int code) const {
    if (IsBusy(code)) return {Check::Failed, "it is in use by another program"};
    if (IsEnvironmentError(code)) return {Check::Failed, LastError()};
    // The connection was opened for writing (a file without write permission is caught before
    // this), so a plain "read-only" here comes from the file's own header: a write version
    // this SQLite does not know.
    if (code == SQLITE_READONLY) return {Check::Damaged, "its header marks it as read-only"};
    // Anything else comes from what is in the file: our statements are fixed and valid, so a
    // plain SQL error means SQLite cannot read it ("unsupported file format"), and SQLite
    // reports some damaged records (a length far beyond the file) as out of memory or too big.
    return {Check::Damaged, LastError()};
}

Database::CheckResult Database::Inspect() {
    int appId = 0, version = 0, objects = 0;
    CheckResult failure;
    if (!ReadPragmaInt("PRAGMA application_id", appId, failure)) return failure;
    if (!ReadPragmaInt("PRAGMA user_version", version, failure)) return failure;
    if (!ReadPragmaInt("SELECT count(*) FROM sqlite_schema", objects, failure)) return failure;
    const bool fresh = appId == 0 && version == 0 && objects == 0;
    if (!fresh && appId != kApplicationId) {
        if (appId == 0) return {Check::Damaged, "it holds another program's tables"};
        return {Check::Damaged,
                fmt::format("it belongs to another program (application id {:#010x})", static_cast<unsigned>(appId))};
    }
    if (!fresh && (version < 1 || version > kSchemaVersion)) {
        return {Check::Damaged, fmt::format("schema version {}, this build reads 1 to {}", version, kSchemaVersion)};
    }
    // integrity_check answers one row "ok" on a whole file; anything else names the damage.
    // quick_check would be faster but misses keys out of order, and then a saved value can be
    // shadowed by a stale duplicate; the save file is small enough for the full check. A file
    // without tables is checked too: tables created in a file with a broken free-page list
    // would take saves that cannot be read back.
    SqlStatement check = Prepare("PRAGMA integrity_check(1)");
    if (!check.ok() || check.Step() != SqlStatement::StepResult::Row) return ClassifyRead(check.lastCode());
    if (std::string verdict = check.ColumnText(0); verdict != "ok") return {Check::Damaged, verdict};
    if (fresh) return {Check::Fresh, {}};
    return {Check::Ready, {}, version};
}

Database::CheckResult Database::CheckSchema() {
    for (const TableShape& table : kExpectedTables) {
        SqlStatement columns = Prepare("SELECT name FROM pragma_table_info(?1)");
        columns.BindText(1, table.name);
        std::vector<std::string> found;
        while (columns.Step() == SqlStatement::StepResult::Row) found.push_back(columns.ColumnText(0));
        if (found.empty()) return {Check::Damaged, fmt::format("table {} is missing", table.name)};
        for (const char* column : table.columns) {
            if (std::find(found.begin(), found.end(), column) == found.end()) {
                return {Check::Damaged, fmt::format("table {} lacks column {}", table.name, column)};
            }
        }
    }
    return {Check::Ready, {}};
}

bool Database::Configure() {
    // WAL with synchronous=FULL: every commit is on disk before Save returns, and a process
    // killed mid-write leaves the previous commit intact.
    // Switching a file to WAL needs it to itself, and SQLite answers "busy" at once rather than
    // wait (the statement already holds a read lock, so waiting could deadlock): when another
    // copy of the game opens the file at the same moment, try again for as long as any other
    // statement would wait for a lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (int attempt = 1;; ++attempt) {
        SqlStatement wal = Prepare("PRAGMA journal_mode=WAL");
        if (wal.Run()) break;
        if (!IsBusy(wal.lastCode()) || std::chrono::steady_clock::now() >= deadline) return false;
        // Two copies waiting in step would keep colliding; the process id staggers them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + (attempt + ::getpid()) % 7));
    }
    return Prepare("PRAGMA synchronous=FULL").Run();
}

bool Database::Migrate(int fromVersion) {
    if (fromVersion >= kSchemaVersion) return true;
    for (int v = fromVersion; v < kSchemaVersion; ++v) {
        for (const char* sql : kMigrations[static_cast<std::size_t>(v)]) {
            if (!Prepare(sql).Run()) return false;
        }
    }
    // PRAGMA takes no parameters; both values are our own constants.
    if (!Prepare(fmt::format("PRAGMA application_id = {}", kApplicationId)).Run()) return false;
    return Prepare(fmt::format("PRAGMA user_version = {}", kSchemaVersion)).Run();
}

}  // namespace engine
