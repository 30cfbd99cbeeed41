/*
 * Keeps the service's records in SQL tables and lets the database decide what is a repeat. Open
 * creates the tables and hands out the store; the Add methods then insert with ON CONFLICT DO
 * NOTHING and read the number of changed rows to tell a new report from a known one. Heartbeat and
 * LiveServers share the directory table, one refreshing and pruning it, the other reading it by
 * age. The writing methods and LiveServers reset lastError_ first and share it without a lock, so
 * a store serves one thread at a time.
 */
#include "servers/web_service/web_store.h"

namespace servers {

// Built once on the first call and valid until the program ends. Keep the names in step with the
// tables created in Open.
const std::vector<std::string>& WebStore::TableNames() {
    static const std::vector<std::string> names = {"directory_servers", "install_reports",
                                                   "activity_reports",  "ad_clicks",
                                                   "analytics_batches", "analytics_events"};
    return names;
}

// Takes over the connection; on failure it is closed with the parameter and the result is null.
// Each statement says IF NOT EXISTS, so this can run at every start, but a table that already
// exists does not gain columns added here later.
std::unique_ptr<WebStore> WebStore::Open(std::unique_ptr<Database> db, std::string& error) {
    // NULL identifiers never collide in a UNIQUE constraint, so reports without one all count.
    auto schema = db->ApplySchema({
        "CREATE TABLE IF NOT EXISTS directory_servers (address TEXT NOT NULL, port INTEGER NOT NULL, "
        "name TEXT NOT NULL, players INTEGER NOT NULL, max_players INTEGER NOT NULL, version TEXT NOT NULL, "
        "first_seen BIGINT NOT NULL, last_seen BIGINT NOT NULL, PRIMARY KEY (address, port))",
        "CREATE INDEX IF NOT EXISTS directory_by_last_seen ON directory_servers (last_seen)",
        "CREATE TABLE IF NOT EXISTS install_reports (install_id TEXT UNIQUE, name_game TEXT NOT NULL, "
        "day TEXT NOT NULL, received BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS activity_reports (install_id TEXT, name_game TEXT NOT NULL, "
        "day TEXT NOT NULL, received BIGINT NOT NULL, UNIQUE (install_id, day))",
        "CREATE TABLE IF NOT EXISTS ad_clicks (install_id TEXT, from_game TEXT NOT NULL, campaign INTEGER "
        "NOT NULL, "
        "line INTEGER NOT NULL, received BIGINT NOT NULL, UNIQUE (install_id, campaign, line))",
        "CREATE TABLE IF NOT EXISTS analytics_batches (digest TEXT PRIMARY KEY, events INTEGER NOT NULL, "
        "received BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS analytics_events (digest TEXT NOT NULL, name TEXT NOT NULL, "
        "parameter TEXT NOT NULL, value BIGINT NOT NULL, time TEXT NOT NULL)",
    });
    if (schema) {
        error = "schema: " + *schema;
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<WebStore>(new WebStore(std::move(db)));
}

// An unknown address and port becomes a new row with first_seen and last_seen both set from $7. A
// known one is updated without touching first_seen, which LiveServers sorts by, so a server keeps
// its place in the list.
bool WebStore::Heartbeat(const DirectoryEntry& e, int64_t staleBefore) {
    lastError_.clear();
    SqlResult r = db_->Run(
        "INSERT INTO directory_servers (address, port, name, players, max_players, version, first_seen, "
        "last_seen) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $7) ON CONFLICT (address, port) DO UPDATE SET name = "
        "excluded.name, "
        "players = excluded.players, max_players = excluded.max_players, version = excluded.version, "
        "last_seen = excluded.last_seen",
        {e.address, int64_t{e.port}, e.name, int64_t{e.players}, int64_t{e.maxPlayers}, e.version,
         e.lastSeen});
    if (!r.ok) {
        lastError_ = r.error;
        return false;
    }
    // Strictly older rows go: with staleBefore 970, a row last seen at 969 is deleted and one at
    // 970 stays. The result does not affect the answer, since the heartbeat itself is stored and
    // LiveServers filters by age anyway.
    db_->Run("DELETE FROM directory_servers WHERE last_seen < $1", {staleBefore});
    return true;
}

// failed tells a database error from a directory that is simply empty; both return an empty or
// partial list otherwise indistinguishable to the caller.
std::vector<DirectoryEntry> WebStore::LiveServers(int64_t seenSince, bool& failed) {
    lastError_.clear();
    SqlResult r = db_->Run(
        "SELECT name, address, port, players, max_players, version, last_seen FROM directory_servers "
        "WHERE last_seen >= $1 ORDER BY first_seen, address, port",
        {seenSince});
    failed = !r.ok;
    if (!r.ok) lastError_ = r.error;
    std::vector<DirectoryEntry> out;
    // Columns are read by position, so the SELECT order and the field order of DirectoryEntry must
    // change together.
    for (const SqlRow& row : r.rows)
        out.push_back({row.Text(0), row.Text(1), static_cast<int>(row.Int(2)), static_cast<int>(row.Int(3)),
                       static_cast<int>(row.Int(4)), row.Text(5), row.Int(6)});
    return out;
}

// Two empty strings would be equal and collide in the UNIQUE constraints; a default SqlValue
// stands for NULL instead.
SqlValue WebStore::Key(const std::string& installId) const {
    return installId.empty() ? SqlValue{} : SqlValue{installId};
}

// Shared by the three single-row reports. keyed says whether the report had an identifier: with
// one, zero changed rows means the constraint caught a repeat; without one, a successful insert is
// reported as Added.
Stored WebStore::Insert(const std::string& sql, const std::vector<SqlValue>& params, bool keyed) {
    lastError_.clear();
    SqlResult r = db_->Run(sql, params);
    if (!r.ok) {
        lastError_ = r.error;
        return Stored::Failed;
    }
    return r.changes > 0 || !keyed ? Stored::Added : Stored::AlreadyThere;
}

// install_id alone is unique, so a repeat on a later day is AlreadyThere and the first day stands.
Stored WebStore::AddInstall(const std::string& installId, const std::string& nameGame, const std::string& day,
                            int64_t now) {
    return Insert(
        "INSERT INTO install_reports (install_id, name_game, day, received) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT DO NOTHING",
        {Key(installId), nameGame, day, now}, !installId.empty());
}

// Unique per identifier and day: the same installation on two days gives two rows, twice on one
// day gives one.
Stored WebStore::AddActivity(const std::string& installId, const std::string& nameGame,
                             const std::string& day, int64_t now) {
    return Insert(
        "INSERT INTO activity_reports (install_id, name_game, day, received) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT DO NOTHING",
        {Key(installId), nameGame, day, now}, !installId.empty());
}

Stored WebStore::AddClick(const std::string& installId, const std::string& fromGame, int campaign, int line,
                          int64_t now) {
    return Insert(
        "INSERT INTO ad_clicks (install_id, from_game, campaign, line, received) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT DO NOTHING",
        {Key(installId), fromGame, int64_t{campaign}, int64_t{line}, now}, !installId.empty());
}

// Stores a batch and its events in one transaction, all or nothing, so a sender can repeat a
// failed batch without doubling events. An empty batch still records its digest.
Stored WebStore::AddAnalyticsBatch(const std::string& digest, const std::vector<AnalyticsRecord>& events,
                                   int64_t now) {
    lastError_.clear();
    // SQLite: take the write lock at once, so two writers queue instead of failing.
    SqlResult begin = db_->Run(std::string(db_->Kind()) == "sqlite" ? "BEGIN IMMEDIATE" : "BEGIN");
    if (!begin.ok) {
        lastError_ = begin.error;
        return Stored::Failed;
    }
    // Keeps the first error before rolling back; without the ROLLBACK the connection would stay
    // inside the transaction for its next user.
    auto fail = [&](const SqlResult& r) {
        lastError_ = r.error;
        db_->Run("ROLLBACK");
        return Stored::Failed;
    };
    // The digest goes in first: its primary key claims the batch, so a repeat is found before an
    // event is written.
    SqlResult batch = db_->Run(
        "INSERT INTO analytics_batches (digest, events, received) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
        {digest, static_cast<int64_t>(events.size()), now});
    if (!batch.ok) return fail(batch);
    if (batch.changes == 0) {
        db_->Run("ROLLBACK");
        return Stored::AlreadyThere;
    }
    for (const AnalyticsRecord& e : events) {
        SqlResult r = db_->Run(
            "INSERT INTO analytics_events (digest, name, parameter, value, time) VALUES ($1, $2, $3, $4, $5)",
            {digest, e.name, e.parameter, e.value, e.time});
        if (!r.ok) return fail(r);
    }
    // Nothing counts as stored until this succeeds, so Added is returned only after it.
    SqlResult commit = db_->Run("COMMIT");
    if (!commit.ok) return fail(commit);
    return Stored::Added;
}

// A table name cannot be a bound parameter, so it is joined into the SQL; pass only fixed names,
// as the two callers below do. With days = 2 and reports on the 1st, 2nd and 3rd, the query gives
// the 3rd and 2nd, and the result is the 2nd, then the 3rd. A day without reports has no entry.
std::vector<DayCount> WebStore::PerDay(const std::string& table, int days) {
    // The newest days, returned oldest first for a chart read left to right.
    SqlResult r = db_->Run("SELECT day, COUNT(*) FROM " + table + " GROUP BY day ORDER BY day DESC LIMIT $1",
                           {int64_t{days}});
    std::vector<DayCount> out;
    for (auto it = r.rows.rbegin(); it != r.rows.rend(); ++it) out.push_back({it->Text(0), it->Int(1)});
    return out;
}

std::vector<DayCount> WebStore::InstallsPerDay(int days) {
    return PerDay("install_reports", days);
}
std::vector<DayCount> WebStore::ActivityPerDay(int days) {
    return PerDay("activity_reports", days);
}

// One entry per line and campaign pair with at least one click; a campaign nobody clicked is
// absent, not zero.
std::vector<CampaignClicks> WebStore::ClicksPerCampaign() {
    SqlResult r = db_->Run(
        "SELECT line, campaign, COUNT(*) FROM ad_clicks GROUP BY line, campaign ORDER BY line, campaign");
    std::vector<CampaignClicks> out;
    for (const SqlRow& row : r.rows)
        out.push_back({static_cast<int>(row.Int(0)), static_cast<int>(row.Int(1)), row.Int(2)});
    return out;
}

// A failed query also gives 0, so 0 does not prove that the table is empty.
int64_t WebStore::AnalyticsEventCount() {
    SqlResult r = db_->Run("SELECT COUNT(*) FROM analytics_events");
    return r.ok && !r.rows.empty() ? r.rows[0].Int(0) : 0;
}

}  // namespace servers
