#include "engine/prefs/SqlTransaction.h"

#include "engine/prefs/Database.h"

namespace engine {

SqlTransaction::SqlTransaction(Database& db) : db_(db) {
    active_ = db_.IsOpen() && db_.Prepare("BEGIN IMMEDIATE").Run();
}

SqlTransaction::~SqlTransaction() {
    // SQLite may already have rolled back on its own after some errors.
    if (active_ && db_.InTransaction()) db_.Prepare("ROLLBACK").Run();
}

namespace {
std::function<void()>& AfterCommit() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SqlTransaction::SetAfterCommit(std::function<void()> hook) { AfterCommit() = std::move(hook); }

bool SqlTransaction::Commit() {
    if (!active_) return false;
    if (db_.Prepare("COMMIT").Run()) {
        active_ = false;
        if (AfterCommit() && db_.IsOnDisk()) AfterCommit()();
        return true;
    }
    // A failed COMMIT can leave the transaction open; the destructor rolls it back.
    return false;
}

}  // namespace engine
