#pragma once
// The services' storage: SQLite by default, PostgreSQL past one machine, behind one small
// interface. Statements carry their values as parameters $1, $2, ... (never spliced into the
// text) and are prepared once per connection and reused.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace servers {

// Bytes kept exactly as given (a text column of PostgreSQL would refuse some).
struct SqlBlob {
    std::string bytes;
};
using SqlValue = std::variant<std::monostate, int64_t, std::string, SqlBlob>;

struct SqlRow {
    std::vector<std::optional<std::string>> columns;  // blobs as their raw bytes
    int64_t Int(size_t i) const;
    std::string Text(size_t i) const { return i < columns.size() && columns[i] ? *columns[i] : std::string(); }
};

struct SqlResult {
    bool ok = false;
    std::string error;
    std::vector<SqlRow> rows;
    int64_t changes = 0;  // rows inserted, updated or deleted
};

class Database {
public:
    virtual ~Database() = default;

    // "sqlite:PATH" or "postgresql://..."; nothing, with the reason, when it cannot be opened.
    static std::unique_ptr<Database> Open(const std::string& url, std::string& error);
    // The URL with any password blanked, for log lines.
    static std::string Redacted(const std::string& url);

    // Statements that create tables and indexes, run as one unit; two processes doing it on
    // one empty database at once both succeed. Empty when done, else the reason.
    virtual std::optional<std::string> ApplySchema(const std::vector<std::string>& statements) = 0;
    virtual SqlResult Run(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // The column type for SqlBlob values ("BLOB" or "BYTEA").
    virtual const char* BlobType() const = 0;
    virtual const char* Kind() const = 0;  // "sqlite" or "postgresql"
};

}  // namespace servers
