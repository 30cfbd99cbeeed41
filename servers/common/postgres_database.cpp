#include "servers/common/postgres_database.h"

#include <libpq-fe.h>

namespace servers {

namespace {
constexpr unsigned kByteaType = 17;  // pg_type oid of bytea

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// bytea in text form: "\x" and two hex digits a byte.
std::string DecodeBytea(const char* text, int length) {
    std::string out;
    if (length < 2 || text[0] != '\\' || text[1] != 'x') return std::string(text, static_cast<size_t>(length));
    out.reserve(static_cast<size_t>(length - 2) / 2);
    for (int i = 2; i + 1 < length; i += 2)
        out.push_back(static_cast<char>(HexValue(text[i]) * 16 + HexValue(text[i + 1])));
    return out;
}

std::string Message(pg_conn* conn) {
    std::string m = PQerrorMessage(conn);
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
}
}  // namespace

std::unique_ptr<Database> PostgresDatabase::Open(const std::string& url, std::string& error) {
    pg_conn* conn = PQconnectdb(url.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = "postgresql: " + (conn ? Message(conn) : std::string("out of memory")) + " (" + Redacted(url) + ")";
        if (conn) PQfinish(conn);
        return nullptr;
    }
    // "relation already exists, skipping" and the like are the schema's normal course.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<Database>(new PostgresDatabase(conn));
}

PostgresDatabase::~PostgresDatabase() {
    PQfinish(conn_);
}

bool PostgresDatabase::EnsureConnection(std::string& error) {
    if (PQstatus(conn_) == CONNECTION_OK) return true;
    PQreset(conn_);
    prepared_.clear();  // a new session knows none of them
    if (PQstatus(conn_) == CONNECTION_OK) return true;
    error = "postgresql: " + Message(conn_);
    return false;
}

SqlResult PostgresDatabase::Run(const std::string& sql, const std::vector<SqlValue>& params) {
    SqlResult r = RunOnce(sql, params);
    // Once more after a lost connection; a statement that failed for its own reasons is not retried.
    if (!r.ok && PQstatus(conn_) != CONNECTION_OK) r = RunOnce(sql, params);
    return r;
}

SqlResult PostgresDatabase::RunOnce(const std::string& sql, const std::vector<SqlValue>& params) {
    SqlResult result;
    if (!EnsureConnection(result.error)) return result;
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string name = "s";  // appended: GCC 12 -O3 warns falsely about "s" + string
        name += std::to_string(nextName_++);
        PGresult* prep = PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr);
        const bool ok = PQresultStatus(prep) == PGRES_COMMAND_OK;
        if (!ok) result.error = "postgresql: " + Message(conn_);
        PQclear(prep);
        if (!ok) return result;
        found = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0), formats(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const SqlValue& v = params[i];
        if (const auto* n = std::get_if<int64_t>(&v)) {
            texts[i] = std::to_string(*n);
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            texts[i] = *s;
        } else if (const auto* b = std::get_if<SqlBlob>(&v)) {
            texts[i] = b->bytes;
            formats[i] = 1;  // binary: the bytes as they are
        } else {
            continue;  // NULL
        }
        values[i] = texts[i].data();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    PGresult* res = PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(params.size()), values.data(),
                                   lengths.data(), formats.data(), 0);
    const ExecStatusType status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        result.error = "postgresql: " + Message(conn_);
        PQclear(res);
        return result;
    }
    const int rows = PQntuples(res), columns = PQnfields(res);
    for (int r = 0; r < rows; ++r) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(res, r, c)) {
                row.columns.emplace_back(std::nullopt);
                continue;
            }
            const char* text = PQgetvalue(res, r, c);
            const int length = PQgetlength(res, r, c);
            row.columns.emplace_back(PQftype(res, c) == kByteaType ? DecodeBytea(text, length)
                                                                   : std::string(text, static_cast<size_t>(length)));
        }
        result.rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(res);
    result.changes = changed && *changed ? std::stoll(changed) : 0;
    PQclear(res);
    result.ok = true;
    return result;
}

std::optional<std::string> PostgresDatabase::ApplySchema(const std::vector<std::string>& statements) {
    // CREATE ... IF NOT EXISTS races between sessions; one lock makes them take turns.
    SqlResult begin = Run("BEGIN");
    if (!begin.ok) return begin.error;
    SqlResult lock = Run("SELECT pg_advisory_xact_lock($1)", {SqlValue(kSchemaLock)});
    if (!lock.ok) {
        Run("ROLLBACK");
        return lock.error;
    }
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
