#pragma once
// A write transaction that rolls back unless Commit() succeeded, so an early return or a
// failed statement never leaves half of a change in the file.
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

private:
    Database& db_;
    bool active_ = false;
};

}  // namespace engine
