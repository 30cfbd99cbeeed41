#include "servers/common/sqlite_database.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace servers {

std::unique_ptr<Database> SqliteDatabase::Open(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::unique_ptr<SqliteDatabase> out(new SqliteDatabase(db));
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        // Turning the log on takes the file to itself for a moment, and SQLite does not wait for
        // that on its own: a connection opening the same new file at once is told "locked".
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        SqlResult r = out->Run(pragma);
        while (!r.ok && r.error.find("locked") != std::string::npos && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            r = out->Run(pragma);
        }
        if (!r.ok) {
            error = path + ": " + r.error;
            return nullptr;
        }
    }
    return out;
}

SqliteDatabase::~SqliteDatabase() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

sqlite3_stmt* SqliteDatabase::Prepare(const std::string& sql, std::string& error) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    statements_[sql] = stmt;
    return stmt;
}

SqlResult SqliteDatabase::Run(const std::string& sql, const std::vector<SqlValue>& params) {
    SqlResult result;
    sqlite3_stmt* stmt = Prepare(sql, result.error);
    if (!stmt) return result;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i) {
        std::string name = "$";  // appended: GCC 12 -O3 warns falsely about "$" + string
        name += std::to_string(i + 1);
        const int at = sqlite3_bind_parameter_index(stmt, name.c_str());
        if (at == 0) continue;
        const SqlValue& v = params[i];
        if (const auto* n = std::get_if<int64_t>(&v))
            sqlite3_bind_int64(stmt, at, *n);
        else if (const auto* s = std::get_if<std::string>(&v))
            sqlite3_bind_text(stmt, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (const auto* b = std::get_if<SqlBlob>(&v))
            sqlite3_bind_blob(stmt, at, b->bytes.data(), static_cast<int>(b->bytes.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(stmt, at);
    }
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            result.error = sqlite3_errmsg(db_);
            sqlite3_reset(stmt);
            return result;
        }
        SqlRow row;
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                row.columns.emplace_back(std::nullopt);
                continue;
            }
            const void* data = sqlite3_column_blob(stmt, c);
            const int bytes = sqlite3_column_bytes(stmt, c);
            row.columns.emplace_back(std::string(static_cast<const char*>(data ? data : ""), static_cast<size_t>(bytes)));
        }
        result.rows.push_back(std::move(row));
    }
    result.changes = sqlite3_changes(db_);
    sqlite3_reset(stmt);
    result.ok = true;
    return result;
}

std::optional<std::string> SqliteDatabase::ApplySchema(const std::vector<std::string>& statements) {
    // IMMEDIATE takes the write lock at once, so a second process waits for the first.
    SqlResult begin = Run("BEGIN IMMEDIATE");
    if (!begin.ok) return begin.error;
    for (const std::string& sql : statements) {
        SqlResult r = Run(sql);
        if (!r.ok) {
            Run("ROLLBACK");
            return r.error;
        }
    }
    SqlResult commit = Run("COMMIT");
    if (!commit.ok) return commit.error;
    return std::nullopt;
}

}  // namespace servers
