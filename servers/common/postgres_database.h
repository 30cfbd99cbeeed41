#pragma once
// PostgreSQL through libpq behind the services' storage interface. Every statement is prepared
// on the server once per connection; values travel apart from the text. A lost connection is
// opened again on the next statement.
#include <map>
#include <memory>
#include <string>

#include "servers/common/database.h"

struct pg_conn;

namespace servers {

class PostgresDatabase : public Database {
public:
    // Every process that builds a schema takes this lock first (pg_advisory_xact_lock).
    static constexpr int64_t kSchemaLock = 0x626c6f636b;
    static std::unique_ptr<Database> Open(const std::string& url, std::string& error);
    ~PostgresDatabase() override;

    std::optional<std::string> ApplySchema(const std::vector<std::string>& statements) override;
    SqlResult Run(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    const char* BlobType() const override { return "BYTEA"; }
    const char* Kind() const override { return "postgresql"; }

private:
    explicit PostgresDatabase(pg_conn* conn) : conn_(conn) {}
    bool EnsureConnection(std::string& error);
    SqlResult RunOnce(const std::string& sql, const std::vector<SqlValue>& params);

    pg_conn* conn_;
    std::map<std::string, std::string> prepared_;  // statement text -> its name on the server
    int nextName_ = 0;
};

}  // namespace servers
