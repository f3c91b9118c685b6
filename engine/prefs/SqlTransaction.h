#pragma once
// A write transaction that rolls back unless Commit() succeeded, so an early return or a
// failed statement never leaves half of a change in the file.
#include <functional>

namespace engine {

class Database;

class SqlTransaction final {
public:
    /// Begins an immediate (write-locking) transaction; check ok().
    explicit SqlTransaction(Database& db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool ok() const { return active_; }
    /// Makes every change since the start durable; false (and rolled back) on failure.
    bool Commit();
    /// Called after every successful commit: where the file system only keeps files once told
    /// to (the browser's storage), the device writes the save through from here.
    static void SetAfterCommit(std::function<void()> hook);

private:
    Database& db_;
    bool active_ = false;
};

}  // namespace engine
