#pragma once
// Persistent integers and floats by key. Values live in memory: reads never touch the disk,
// and nothing is written until Save(), which writes every change since the last save in one
// transaction. A process killed at any moment, even inside Save, leaves the last saved
// values readable on the next start.
// Used from the game thread. Every call takes the store's lock, so one other thread may save
// too: the emergency save when the program is stopped in the middle of a frame (SaveWithin).
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/prefs/Database.h"

namespace engine {

class PreferencesStore final {
public:
    using OpenResult = Database::OpenResult;
    static constexpr const char* kFileName = "coopshot.db";

    /// A new store keeps its values in memory only until Open() succeeds.
    PreferencesStore();
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// $XDG_DATA_HOME/coopshot/coopshot.db, else ~/.local/share/coopshot/coopshot.db;
    /// empty when neither variable nor a home folder is known.
    static std::filesystem::path DefaultPath();
    /// The save file inside a folder given on the command line (--data-dir).
    static std::filesystem::path PathInDataDir(const std::filesystem::path& dataDir);

    /// Opens the save file (creating it and its folder) and loads its values. Never throws:
    /// on failure the store carries on in memory and `message` says why. Changes made before
    /// Open and not yet saved are kept on top of the loaded values and go out with the next Save.
    OpenResult Open(const std::filesystem::path& file);

    /// The value under `key`, or `defaultValue` when the key is absent or holds a float.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    /// The value under `key`, or `defaultValue` when the key is absent or holds an integer.
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    /// A NaN is refused with a warning (and the old value kept): it could not be read back.
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    /// Takes every value of `other` (in memory; this store's file, if any, sees them at its next
    /// save). A recorded run plays on such a copy, so nothing it changes reaches the real store.
    void CopyValuesFrom(const PreferencesStore& other);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Which keys hold values that only ever go up (a best score, a count of events): for them a
    /// save writes the larger of the value on disk and the value in memory, compared inside the
    /// transaction, and reads the result back. Another copy of the program on the same file that
    /// saves a lower value last then loses nothing. Every other key is last-write-wins (settings).
    /// Integer values only; the rule is the program's, for every store.
    using KeyRule = std::function<bool(std::string_view key)>;
    static void KeepLargerFor(KeyRule rule);

    /// Writes every change since the last save in one transaction. False (with a warning line
    /// for a disk error) when nothing could be written; the changes then stay pending.
    bool Save();
    /// Save() for a thread other than the game thread: waits at most `wait` for the game thread
    /// to leave the store (it may be stuck inside it), then saves. False when nothing was written.
    bool SaveWithin(std::chrono::milliseconds wait);
    bool HasUnsavedChanges() const;
    /// True when the last Save on a file on disk failed (a full disk, an I/O error, a folder
    /// gone read-only); the next successful Save clears it.
    bool LastSaveFailed() const;
    /// True while changes reach a file on disk.
    bool IsPersistent() const { return db_.IsOnDisk(); }
    const std::filesystem::path& Path() const { return db_.Path(); }

    /// The connection the game-services client keeps its tables in: the save file when open,
    /// otherwise an in-memory database for this run. The reference stays valid for the
    /// store's lifetime, across later Open() calls.
    Database& SharedDatabase();

private:
    using Value = std::variant<int, float>;

    using Lock = std::unique_lock<std::recursive_timed_mutex>;

    void Load(std::unordered_map<std::string, Value>& into);
    void MarkDirty(const std::string& key);
    std::string WriteChanges();
    static bool KeepsLarger(std::string_view key);

    Database db_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;
    bool clearPending_ = false;
    bool lastSaveFailed_ = false;  // DeleteAll since the last save: the table is emptied first
    mutable std::recursive_timed_mutex mutex_;
};

}  // namespace engine
