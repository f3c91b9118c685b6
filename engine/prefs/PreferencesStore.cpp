/*
 * Keeps key-value settings in a map guarded by one recursive mutex and moves them to and from the
 * SQLite table prefs. Setters change the map and record the key as dirty, and a dirty key without
 * a value stands for a deletion. Opening lays these pending changes over the loaded rows, and
 * saving replays them in one transaction. The pending state is cleared only after a commit, so a
 * failed save can be repeated.
 */
#include "engine/prefs/PreferencesStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/prefs/SqlTransaction.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// These numbers are stored in the kind column of every row. Swapping them would make Load read
// saved integers as floats and skip fractional floats.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;

// A non-empty HOME wins over the password database. The passwd strings live in `buf`, so the
// returned path must copy them before the function ends.
fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

fs::path DataHome() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) return xdg;
    fs::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share";
}

// Not recursive, and held while the rule runs, so a rule that calls KeepLargerFor would lock up.
// WriteChanges takes it with the store's lock already held.
std::mutex ruleMutex;
PreferencesStore::KeyRule& Rule() {
    static PreferencesStore::KeyRule rule;
    return rule;
}

}  // namespace

void PreferencesStore::KeepLargerFor(KeyRule rule) {
    std::lock_guard lock(ruleMutex);
    Rule() = std::move(rule);
}

bool PreferencesStore::KeepsLarger(std::string_view key) {
    std::lock_guard lock(ruleMutex);
    // With no rule set, every key is last-write-wins.
    return Rule() && Rule()(key);
}

PreferencesStore::PreferencesStore() = default;
PreferencesStore::~PreferencesStore() = default;

fs::path PreferencesStore::DefaultPath() {
    fs::path dataHome = DataHome();
    if (dataHome.empty()) return {};
    return PathInDataDir(dataHome / "coopshot");
}

fs::path PreferencesStore::PathInDataDir(const fs::path& dataDir) { return dataDir / kFileName; }

PreferencesStore::OpenResult PreferencesStore::Open(const fs::path& file) {
    Lock lock(mutex_);
    OpenResult result = db_.Open(file);
    // A failed open returns before the values or pending changes are touched.
    if (!result.ok) return result;
    std::unordered_map<std::string, Value> loaded;
    // After DeleteAll the rows on disk are due to be removed, so loading them would bring deleted
    // values back.
    if (!clearPending_) Load(loaded);
    // With a=1 and b=2 on disk, and a set to 5 and b set then deleted before opening, the result
    // is only a=5. The dirty set is kept, so the next save writes both changes.
    for (const std::string& key : dirty_) {
        if (auto it = values_.find(key); it != values_.end())
            loaded[key] = it->second;
        else
            loaded.erase(key);
    }
    values_ = std::move(loaded);
    return result;
}

void PreferencesStore::Load(std::unordered_map<std::string, Value>& into) {
    SqlStatement rows = db_.Prepare("SELECT key, kind, value FROM prefs");
    int skipped = 0;
    SqlStatement::StepResult step;
    while ((step = rows.Step()) == SqlStatement::StepResult::Row) {
        const int kind = static_cast<int>(rows.ColumnInt(1));
        const auto type = rows.TypeOf(2);
        const std::int64_t asInt = rows.ColumnInt(2);
        // SQLite integers have 64 bits, so the range is checked before narrowing: 3000000000 is
        // skipped rather than wrapped.
        if (kind == kKindInt && type == SqlStatement::ColumnType::Integer && asInt >= std::numeric_limits<int>::min() &&
            asInt <= std::numeric_limits<int>::max()) {
            into[rows.ColumnText(0)] = static_cast<int>(asInt);
        } else if (kind == kKindFloat &&
                   (type == SqlStatement::ColumnType::Float || type == SqlStatement::ColumnType::Integer)) {
            into[rows.ColumnText(0)] = static_cast<float>(rows.ColumnDouble(2));
        } else {
            ++skipped;
        }
    }
    // Rows read before the error stay in `into`, and Open still reports success.
    if (step == SqlStatement::StepResult::Error) {
        Debug::Warning(
            fmt::format("Could not read every preference from {}: {}", db_.Path().string(), db_.LastError()));
    }
    if (skipped > 0) {
        Debug::Warning(
            fmt::format("Ignored {} preference entries of the wrong type in {}", skipped, db_.Path().string()));
    }
}

void PreferencesStore::CopyValuesFrom(const PreferencesStore& other) {
    if (&other == this) return;
    std::unordered_map<std::string, Value> copy;
    {
        // The two locks are taken one after the other, never together, so two stores copying from
        // each other cannot deadlock.
        Lock theirs(other.mutex_);
        copy = other.values_;
    }
    Lock lock(mutex_);
    // This merges: keys that `other` lacks keep their values here, and every copied key becomes
    // dirty even if its value is unchanged.
    for (const auto& [key, value] : copy) {
        values_[key] = value;
        MarkDirty(key);
    }
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    Lock lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    Lock lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    Lock lock(mutex_);
    values_[key] = value;
    MarkDirty(key);
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    Lock lock(mutex_);
    if (std::isnan(value)) {
        Debug::Warning(fmt::format("Preference \"{}\" not changed: NaN is not a storable value", key));
        return;
    }
    values_[key] = value;
    MarkDirty(key);
}

bool PreferencesStore::HasKey(const std::string& key) const {
    Lock lock(mutex_);
    return values_.contains(key);
}

bool PreferencesStore::LastSaveFailed() const {
    Lock lock(mutex_);
    return lastSaveFailed_;
}

bool PreferencesStore::HasUnsavedChanges() const {
    Lock lock(mutex_);
    return clearPending_ || !dirty_.empty();
}

void PreferencesStore::DeleteKey(const std::string& key) {
    Lock lock(mutex_);
    // A key absent from memory is not marked, so deleting it causes no write.
    if (values_.erase(key) > 0) MarkDirty(key);
}

void PreferencesStore::DeleteAll() {
    Lock lock(mutex_);
    values_.clear();
    // Emptying the table covers the earlier changes. Keys set after this become dirty again and
    // are written after the table is emptied.
    dirty_.clear();
    clearPending_ = true;
}

void PreferencesStore::MarkDirty(const std::string& key) { dirty_.insert(key); }

bool PreferencesStore::Save() {
    Lock lock(mutex_);
    // Without a file on disk the changes stay pending, ready for a later Open.
    if (!db_.IsOnDisk()) return false;
    if (!HasUnsavedChanges()) return true;  // a failed save keeps its changes, so none means none failed
    if (std::string error = WriteChanges(); !error.empty()) {
        Debug::Warning(fmt::format("Could not save preferences to {}: {}; the changes are kept for the next save",
                                   db_.Path().string(), error));
        lastSaveFailed_ = true;
        return false;
    }
    lastSaveFailed_ = false;
    dirty_.clear();
    clearPending_ = false;
    return true;
}

bool PreferencesStore::SaveWithin(std::chrono::milliseconds wait) {
    Lock lock(mutex_, std::defer_lock);
    // `wait` limits only the wait for this mutex; the save may then still wait for another
    // process's database lock. Save locks again on the same thread, which is why the mutex is
    // recursive.
    if (!lock.try_lock_for(wait)) return false;
    return Save();
}

// Returns the error text, taken before the transaction rolls back and replaces it.
std::string PreferencesStore::WriteChanges() {
    SqlTransaction tx(db_);
    if (!tx.ok()) return db_.LastError();
    // Must run before the loop, or it would remove the values written there.
    if (clearPending_ && !db_.Prepare("DELETE FROM prefs").Run()) return db_.LastError();
    SqlStatement upsert = db_.Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    // A count that only goes up keeps the larger of the two; a float or a value of the other kind
    // on disk is simply replaced.
    SqlStatement upsertLarger = db_.Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
        " value = CASE WHEN kind = excluded.kind AND typeof(value) = 'integer' THEN MAX(value, excluded.value)"
        " ELSE excluded.value END");
    // Run inside the transaction, this sees the row just written, so it returns the result of the
    // comparison.
    SqlStatement readBack = db_.Prepare("SELECT value FROM prefs WHERE key = ?1 AND kind = ?2");
    SqlStatement erase = db_.Prepare("DELETE FROM prefs WHERE key = ?1");
    std::vector<std::pair<std::string, int>> larger;  // applied to memory once the commit holds
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        const bool keepLarger = it != values_.end() && std::holds_alternative<int>(it->second) && KeepsLarger(key);
        SqlStatement& stmt = it == values_.end() ? erase : keepLarger ? upsertLarger : upsert;
        stmt.BindText(1, key);
        if (it != values_.end()) {
            if (const int* i = std::get_if<int>(&it->second))
                stmt.BindInt(2, kKindInt).BindInt(3, *i);
            else
                stmt.BindInt(2, kKindFloat).BindDouble(3, std::get<float>(it->second));
        }
        if (!stmt.Run()) return db_.LastError();
        // The statements are shared by all dirty keys, so each must be reset before its next run.
        stmt.Reset();
        if (keepLarger) {
            readBack.BindText(1, key).BindInt(2, kKindInt);
            if (readBack.Step() == SqlStatement::StepResult::Row) {
                const std::int64_t stored = readBack.ColumnInt(0);
                // With 12 on disk and 9 in memory, the upsert keeps 12 and 12 is noted for memory.
                // A stored value too big for an int stays on disk only.
                if (stored > std::get<int>(it->second) && stored <= std::numeric_limits<int>::max())
                    larger.emplace_back(key, static_cast<int>(stored));
            }
            readBack.Reset();
        }
    }
    if (!tx.Commit()) return db_.LastError();
    // Memory follows only after the commit, so a rollback leaves it unchanged. The keys are not
    // marked dirty because the disk already holds these values.
    for (const auto& [key, value] : larger) values_[key] = value;
    return {};
}

Database& PreferencesStore::SharedDatabase() {
    Lock lock(mutex_);
    // Save still returns false on this in-memory database, since it requires a file on disk.
    if (!db_.IsOpen()) db_.OpenInMemory();
    return db_;
}

}  // namespace engine
