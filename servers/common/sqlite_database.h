#pragma once
// SQLite behind the services' storage interface: one file, write-ahead log, a wait for a lock
// another process holds instead of a failure.
#include <map>
#include <memory>
#include <string>

#include "servers/common/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace servers {

class SqliteDatabase : public Database {
public:
    static constexpr int kBusyTimeoutMs = 5000;
    static std::unique_ptr<Database> Open(const std::string& path, std::string& error);
    ~SqliteDatabase() override;

    std::optional<std::string> ApplySchema(const std::vector<std::string>& statements) override;
    SqlResult Run(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    const char* BlobType() const override { return "BLOB"; }
    const char* Kind() const override { return "sqlite"; }

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3_stmt* Prepare(const std::string& sql, std::string& error);

    sqlite3* db_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace servers
