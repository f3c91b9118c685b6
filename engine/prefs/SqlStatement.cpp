/*
 * Wraps one SQLite statement so that its errors surface in one place. The constructor compiles the
 * SQL, the binds fill its parameters and can be chained without checks, and Step or Run then
 * reports a failed prepare or bind as an error. Column values are read between a Row and the next
 * Step, and a statement that has been stepped needs Reset before it is bound again.
 */
#include "engine/prefs/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
    // The length is passed, so the view needs no terminating zero; with a null tail pointer, text
    // after the first SQL statement is ignored.
    lastCode_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (lastCode_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

// The source is left with null, and finalizing null does nothing, so the handle is released once.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), lastCode_(other.lastCode_), bindFailed_(other.bindFailed_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        lastCode_ = other.lastCode_;
        bindFailed_ = other.bindFailed_;
    }
    return *this;
}

// A success does not erase an earlier failure, so one bad bind in a chain still stops Step until
// Reset.
void SqlStatement::Track(int code) {
    if (code != SQLITE_OK) {
        lastCode_ = code;
        bindFailed_ = true;
    }
}

SqlStatement& SqlStatement::BindInt(int index, std::int64_t value) {
    if (stmt_) Track(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

SqlStatement& SqlStatement::BindDouble(int index, double value) {
    if (stmt_) Track(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

SqlStatement& SqlStatement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT: SQLite copies the text, so the caller's buffer may go away before Step.
    if (stmt_) Track(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::BindNull(int index) {
    if (stmt_) Track(sqlite3_bind_null(stmt_, index));
    return *this;
}

SqlStatement::StepResult SqlStatement::Step() {
    // A failed bind would otherwise run the statement with a NULL in that slot.
    if (!stmt_ || bindFailed_) return StepResult::Error;
    lastCode_ = sqlite3_step(stmt_);
    if (lastCode_ == SQLITE_ROW) return StepResult::Row;
    if (lastCode_ == SQLITE_DONE) return StepResult::Done;
    return StepResult::Error;
}

bool SqlStatement::Run() {
    StepResult r = Step();
    while (r == StepResult::Row) r = Step();
    return r == StepResult::Done;
}

void SqlStatement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the old bindings; clearing them makes a parameter that is not bound
    // again NULL instead of its previous value.
    sqlite3_clear_bindings(stmt_);
    bindFailed_ = false;
}

SqlStatement::ColumnType SqlStatement::TypeOf(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER: return ColumnType::Integer;
        case SQLITE_FLOAT: return ColumnType::Float;
        case SQLITE_TEXT: return ColumnType::Text;
        case SQLITE_BLOB: return ColumnType::Blob;
        default: return ColumnType::Null;
    }
}

std::int64_t SqlStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqlStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqlStatement::ColumnText(int column) const {
    // The text is fetched before its size, since this call may convert the value and change the
    // byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

}  // namespace engine
