#pragma once
// One prepared SQLite statement, finalised when it goes out of scope.
// Values only ever reach SQL through the Bind* calls, never through the SQL text.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlStatement final {
public:
    enum class StepResult { Row, Done, Error };
    enum class ColumnType { Integer, Float, Text, Blob, Null };

    SqlStatement() = default;
    /// Prepares `sql` on `db`; check ok() (the error stays readable through the connection).
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    /// SQLite result code of the last prepare, bind or step (extended codes).
    int lastCode() const { return lastCode_; }

    // Parameter indexes start at 1, as in SQL's ?1, ?2, ...
    SqlStatement& BindInt(int index, std::int64_t value);
    SqlStatement& BindDouble(int index, double value);
    SqlStatement& BindText(int index, std::string_view value);
    SqlStatement& BindNull(int index);

    StepResult Step();
    /// Steps until the statement is done; true when it finished without error.
    bool Run();
    /// Makes the statement ready for new bindings (reuse inside a loop).
    void Reset();

    // Column indexes start at 0; valid only after Step() returned Row.
    ColumnType TypeOf(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    void Track(int code);

    sqlite3_stmt* stmt_ = nullptr;
    int lastCode_ = 0;
    bool bindFailed_ = false;
};

}  // namespace engine
