/*
 * Stores typed values in one SQLite table, through statements prepared once when the connection
 * starts. Open tries the file, then a fresh file after moving the old one aside, then memory, so
 * its caller gets a store object in each case. An operation binds its values to a shared
 * statement, steps it and leaves the reset to a Use guard. Single writes commit by themselves,
 * while BeginGroup and EndGroup count nested Transactions so that only the outermost one talks to
 * the database. The connection is opened without SQLite's own mutex, so two threads must not use
 * one store at the same time.
 */
#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/clock.h"

namespace engine {
namespace {
// Sole owner of a prepared statement; a copy would finalize the same pointer twice. Finalizing
// null does nothing, so a statement that was never prepared needs no special case.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Resets the statement when the call is done with it, whatever path it leaves by.
struct Use {
    sqlite3_stmt* stmt;
    explicit Use(sqlite3_stmt* s) : stmt(s) {}
    ~Use() {
        // A statement left on a row keeps its read transaction open, so the reset comes first.
        // Bindings survive a reset and would otherwise carry over to the next user of the
        // statement.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A default-constructed Failure means success, which is why the start-up steps can end with an
// empty pair of braces.
struct Failure {
    int code = SQLITE_OK;
    std::string message;
    bool failed() const { return code != SQLITE_OK; }
};

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may die right after the call. The
// length is passed because a view need not end in a zero byte.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Another process holding the file is not damage: never move a healthy store aside for it.
bool IsContention(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xFF is 5, SQLITE_BUSY.
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// The stamp is only exact to the second, so a second move within it gets "-2", a third "-3". The
// log's name is tested too, because MoveAside renames both files and neither may land on an
// earlier one.
std::string AsideName(const std::filesystem::path& path) {
    const DateTime t = Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::string base = path.string() + ".broken-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec) || std::filesystem::exists(name + "-wal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// Moves the store and its write-ahead log aside; the shared-memory index is only a cache.
bool MoveAside(const std::filesystem::path& path, std::string& aside) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link still counts as something to
    // move. With nothing there the result is false, and Open goes on to memory.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
    aside = AsideName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) return false;
    // SQLite finds the log by the database name plus "-wal". It has to travel with its database,
    // since it may hold the latest commits, and must not be left beside the fresh one.
    const std::string wal = path.string() + "-wal";
    if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, aside + "-wal", ec);
    std::filesystem::remove(path.string() + "-shm", ec);
    return true;
}

// SQLite takes a 0-byte file for a new database; for us it is a store whose content is gone.
bool IsEmptyFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) != 0 || ec)
        return false;
    const std::filesystem::path wal = path.string() + "-wal";
    // A missing log sets ec and so counts the same as a 0-byte one: there is nothing to bring
    // back.
    const auto walSize = std::filesystem::file_size(wal, ec);
    return ec || walSize == 0;  // a write-ahead log would still bring the content back
}
}  // namespace

// One connection with its statements and the state of the open group. When Start stops early the
// remaining statements stay null, and the public methods test for that before use.
struct PrefsStore::Impl {
    sqlite3* db = nullptr;
    // Stays empty for a store in memory; inMemory() and Save() rely on this.
    std::filesystem::path path;
    Statement get, put, del, delAll, keys, begin, commit, rollback;
    int groupDepth = 0;        // open Transactions
    bool groupFailed = false;  // a write or an inner Transaction of the group failed

    ~Impl() {
        // Members are destroyed after this body, which would be after the connection is closed, so
        // the statements go first by hand. Nulling each pointer turns the later ~Statement into a
        // no-op instead of a second finalize.
        for (Statement* s : {&get, &put, &del, &delAll, &keys, &begin, &commit, &rollback}) {
            sqlite3_finalize(s->stmt);
            s->stmt = nullptr;
        }
        sqlite3_close_v2(db);
    }

    // Must run right after the failing call, while the connection still holds its error. The code
    // is never SQLITE_OK, so the result always counts as failed.
    Failure Fail(const char* what) const {
        Failure f;
        f.code = db != nullptr ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
        if (f.code == SQLITE_OK) f.code = SQLITE_ERROR;
        f.message = std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no connection");
        return f;
    }

    Failure Exec(const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        Failure f;
        if (rc != SQLITE_OK) {
            f.code = sqlite3_extended_errcode(db);
            if (f.code == SQLITE_OK) f.code = rc;
            f.message = error != nullptr ? error : sqlite3_errstr(rc);
        }
        // The message belongs to SQLite's allocator and is copied above; freeing null is allowed.
        sqlite3_free(error);
        return f;
    }

    // First column of the first row of `sql` as text.
    Failure Pragma(const char* sql, std::string& out) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return Fail(sql);
        const int rc = sqlite3_step(stmt);
        Failure f;
        // A statement that yields no row is no failure and leaves `out` as it was.
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        } else if (rc != SQLITE_DONE) {
            f = Fail(sql);
        }
        // This also frees the column text, so `out` must have its own copy by now.
        sqlite3_finalize(stmt);
        return f;
    }

    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    Failure Prepare(Statement& s, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) != SQLITE_OK) {
            return Fail("prepare");
        }
        return {};
    }

    // The order matters: error codes and timeout are set before the file is first read, the file
    // is checked before it is changed, and the table exists before statements name it. After a
    // failure the Impl is only partly filled, and its destructor copes with that.
    Failure Start(const std::string& target, bool onDisk) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // A failed open can still hand back a connection; Fail reads the message from it and ~Impl
        // closes it.
        if (sqlite3_open_v2(target.c_str(), &db, flags, nullptr) != SQLITE_OK) return Fail("open");
        sqlite3_extended_result_codes(db, 1);
        // A locked file is retried for up to 2000 ms before SQLITE_BUSY comes back.
        sqlite3_busy_timeout(db, 2000);
        Failure f;
        if (onDisk) {
            std::string text;
            // Reading the header here turns "not a database" into an error now, not later.
            if ((f = Pragma("PRAGMA journal_mode=WAL", text)).failed()) return f;
            // SQLite answers with the mode in force rather than an error when it cannot switch, so
            // the text has to be compared.
            if (text != "wal") return {SQLITE_CANTOPEN, "journal mode stays " + text};
            // In WAL mode NORMAL keeps every commit across a crash of the process.
            if ((f = Exec("PRAGMA synchronous=NORMAL")).failed()) return f;
            // Stops at the first problem and skips the costlier comparison of indexes with tables,
            // which CheckIntegrity does.
            if ((f = Pragma("PRAGMA quick_check(1)", text)).failed()) return f;
            if (text != "ok") {
                for (char& c : text) c = c == '\n' ? ' ' : c;  // one log line
                return {SQLITE_CORRUPT, "damaged: " + text};
            }
        }
        // The value column has no declared type, so SQLite stores what was bound without
        // converting it: 2.0 stays a float and "5" stays text. The type tests in the getters
        // depend on this.
        if ((f = Exec(
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
                .failed()) {
            return f;
        }
        if ((f = Prepare(get, "SELECT value FROM prefs WHERE key = ?1")).failed()) return f;
        // Replaces value and type in place, so a key has one row whatever was stored under it
        // before.
        if ((f = Prepare(put,
                         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"))
                .failed()) {
            return f;
        }
        if ((f = Prepare(del, "DELETE FROM prefs WHERE key = ?1")).failed()) return f;
        if ((f = Prepare(delAll, "DELETE FROM prefs")).failed()) return f;
        if ((f = Prepare(keys, "SELECT key FROM prefs ORDER BY key")).failed()) return f;
        // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
        // halfway through the group.
        if ((f = Prepare(begin, "BEGIN IMMEDIATE")).failed()) return f;
        if ((f = Prepare(commit, "COMMIT")).failed()) return f;
        if ((f = Prepare(rollback, "ROLLBACK")).failed()) return f;
        return {};
    }

    // Inside a group a failure is also remembered, so EndGroup rolls back even if the caller
    // ignores the returned false.
    bool Step(sqlite3_stmt* stmt, const char* what, std::string_view key) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        if (groupDepth > 0) groupFailed = true;
        Log::Error("Preference store: " + std::string(what) + " of \"" + std::string(key) +
                   "\" failed: " + sqlite3_errmsg(db));
        return false;
    }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PrefsStore::~PrefsStore() = default;

// A failed start still returns an object: its reads give the defaults and its single writes return
// false.
std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    auto impl = std::make_unique<Impl>();
    const Failure f = impl->Start(":memory:", false);
    if (f.failed()) Log::Error("Preference store in memory could not start: " + f.message);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& path) {
    std::error_code ec;
    // An error here is not examined, because opening the file then fails and takes the fallback
    // path below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    // Asked before Start, which writes to the file and would hide that it had been empty.
    const bool wasEmpty = IsEmptyFile(path);
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    Failure f = impl->Start(path.string(), true);
    if (!f.failed()) {
        if (wasEmpty)
            Log::Warning("Preference store " + path.string() +
                         " was an empty file (0 bytes); starting a fresh store");
        return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
    }
    impl.reset();  // close before moving the file

    std::string aside;
    // SQLITE_BUSY skips the move, leaves the file where it is and ends in memory; SQLITE_CORRUPT
    // goes on to move it aside.
    if (!IsContention(f.code) && MoveAside(path, aside)) {
        impl = std::make_unique<Impl>();
        impl->path = path;
        const Failure fresh = impl->Start(path.string(), true);
        if (!fresh.failed()) {
            Log::Error("Preference store " + path.string() + " could not be opened (" + f.message +
                       "); moved aside to " + aside + ", starting a fresh store");
            return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
        }
        impl.reset();
        // Both causes go into one message, so the single log line below tells the whole story.
        f.message += "; moved aside to " + aside + ", and a fresh store failed too (" + fresh.message + ")";
    }
    Log::Error("Preference store " + path.string() + " could not be opened (" + f.message +
               "); preferences live in memory for this run");
    return InMemory();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    sqlite3_stmt* s = impl_->get.stmt;
    if (s == nullptr) return defaultValue;
    Use use(s);
    BindText(s, 1, key);
    // Without the type test SQLite would convert, and the text "12" would read as 12.
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_INTEGER) return defaultValue;
    const int64_t v = sqlite3_column_int64(s, 0);
    // SQLite integers have 64 bits; 3000000000 gives the default instead of a wrapped number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

// Reads like GetInt but lets the caller tell a stored 0 from an absent key.
std::optional<int> PrefsStore::FindInt(std::string_view key) {
    sqlite3_stmt* s = impl_->get.stmt;
    if (s == nullptr) return std::nullopt;
    Use use(s);
    BindText(s, 1, key);
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_INTEGER) return std::nullopt;
    const int64_t v = sqlite3_column_int64(s, 0);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

bool PrefsStore::SetInts(std::span<const std::pair<std::string_view, int>> entries) {
    sqlite3_stmt* s = impl_->put.stmt;
    // An empty list succeeds without opening a transaction, provided the store can write at all.
    if (s == nullptr || entries.empty()) return s != nullptr;
    Transaction group(*this);
    for (const auto& [key, value] : entries) {
        // The guard lives for one entry, because a statement must be reset before it is bound
        // again. If a key occurs twice, the later entry wins.
        Use use(s);
        BindText(s, 1, key);
        sqlite3_bind_int64(s, 2, value);
        if (!impl_->Step(s, "writing", key)) return false;  // the group rolls back
    }
    return group.Commit();
}

// Only a pointer is kept, so the store must outlive the Transaction.
PrefsStore::Transaction::Transaction(PrefsStore& store) : store_(&store) {
    store_->BeginGroup();
}

PrefsStore::Transaction::~Transaction() {
    if (!ended_) store_->EndGroup(false);
}

bool PrefsStore::Transaction::Commit() {
    // A second Commit must not reach EndGroup, which would lower the depth twice for one
    // BeginGroup.
    if (ended_) return false;
    ended_ = true;
    return store_->EndGroup(true);
}

void PrefsStore::BeginGroup() {
    // The depth rises before BEGIN runs, so that Step sees an open group and marks it failed if
    // BEGIN fails. Nested calls only count, and keep the failure mark of the group they join.
    if (impl_->groupDepth++ > 0) return;
    impl_->groupFailed = false;
    sqlite3_stmt* begin = impl_->begin.stmt;
    if (begin == nullptr) {
        impl_->groupFailed = true;
        return;
    }
    Use use(begin);
    impl_->Step(begin, "starting a write", "*");  // a failure marks the group failed
}

// Say an inner Transaction is dropped inside an outer one: the mark is set and the depth goes from
// 2 to 1. The outer Commit then takes it to 0, finds the mark, rolls back and returns false.
bool PrefsStore::EndGroup(bool commit) {
    if (!commit) impl_->groupFailed = true;
    if (--impl_->groupDepth > 0) return !impl_->groupFailed;
    bool ok = !impl_->groupFailed;
    if (ok) {
        Use use(impl_->commit.stmt);
        ok = impl_->Step(impl_->commit.stmt, "committing", "*");
    }
    // Autocommit is on when no transaction is open, as after a failed BEGIN or when SQLite has
    // already rolled back by itself; a ROLLBACK would then be an error.
    if (!ok && impl_->db != nullptr && !sqlite3_get_autocommit(impl_->db)) {
        Use use(impl_->rollback.stmt);
        sqlite3_step(impl_->rollback.stmt);
    }
    impl_->groupFailed = false;
    return ok;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    sqlite3_stmt* s = impl_->get.stmt;
    if (s == nullptr) return defaultValue;
    Use use(s);
    BindText(s, 1, key);
    // An integer is not widened: after SetInt of 2, GetFloat returns the default.
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_FLOAT) return defaultValue;
    return static_cast<float>(sqlite3_column_double(s, 0));
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    sqlite3_stmt* s = impl_->get.stmt;
    if (s == nullptr) return std::string(defaultValue);
    Use use(s);
    BindText(s, 1, key);
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_TEXT)
        return std::string(defaultValue);
    // The pointer is valid only until the reset, so the string is built before the guard ends.
    // Taking the length from SQLite keeps zero bytes inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* s = impl_->put.stmt;
    if (s == nullptr) return false;
    Use use(s);
    BindText(s, 1, key);
    sqlite3_bind_int64(s, 2, value);
    return impl_->Step(s, "writing", key);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* s = impl_->put.stmt;
    if (s == nullptr) return false;
    Use use(s);
    BindText(s, 1, key);
    // Each float fits a double exactly, so GetFloat gets the same value back.
    sqlite3_bind_double(s, 2, static_cast<double>(value));
    return impl_->Step(s, "writing", key);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = impl_->put.stmt;
    if (s == nullptr) return false;
    Use use(s);
    BindText(s, 1, key);
    BindText(s, 2, value);
    return impl_->Step(s, "writing", key);
}

PrefsType PrefsStore::TypeOf(std::string_view key) {
    sqlite3_stmt* s = impl_->get.stmt;
    if (s == nullptr) return PrefsType::None;
    Use use(s);
    BindText(s, 1, key);
    if (sqlite3_step(s) != SQLITE_ROW) return PrefsType::None;
    switch (sqlite3_column_type(s, 0)) {
        case SQLITE_INTEGER:
            return PrefsType::Int;
        case SQLITE_FLOAT:
            return PrefsType::Float;
        case SQLITE_TEXT:
            return PrefsType::String;
        // A NULL or a blob counts as no value, so HasKey is false for such a row.
        default:
            return PrefsType::None;
    }
}

bool PrefsStore::HasKey(std::string_view key) {
    return TypeOf(key) != PrefsType::None;
}

// Deleting an absent key also returns true, since the statement finishes normally with no row
// touched.
bool PrefsStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* s = impl_->del.stmt;
    if (s == nullptr) return false;
    Use use(s);
    BindText(s, 1, key);
    return impl_->Step(s, "deleting", key);
}

bool PrefsStore::DeleteAll() {
    sqlite3_stmt* s = impl_->delAll.stmt;
    if (s == nullptr) return false;
    Use use(s);
    return impl_->Step(s, "deleting", "*");
}

// The order is by bytes, so "B" comes before "a".
std::vector<std::string> PrefsStore::Keys() {
    std::vector<std::string> out;
    sqlite3_stmt* s = impl_->keys.stmt;
    if (s == nullptr) return out;
    Use use(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out.emplace_back(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
    return out;
}

void PrefsStore::Save() {
    if (impl_->db == nullptr || impl_->path.empty()) return;
    // PASSIVE folds in what it can without waiting for other connections. The result can be
    // ignored, because whatever remains is still committed in the log.
    sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::string PrefsStore::CheckIntegrity() {
    if (impl_->db == nullptr) return "no connection";
    std::string text;
    const Failure f = impl_->Pragma("PRAGMA integrity_check", text);
    return f.failed() ? f.message : text;
}

// Also true after Open has fallen back to memory, which is how a caller can notice it.
bool PrefsStore::inMemory() const {
    return impl_->path.empty();
}
const std::filesystem::path& PrefsStore::path() const {
    return impl_->path;
}

}  // namespace engine
