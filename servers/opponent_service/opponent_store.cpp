/*
 * Keeps players and their vehicles in SQL over one database connection, with separate statements
 * where SQLite and PostgreSQL differ. Open brings the tables up to date before it hands out a
 * store, so the other methods can rely on every column. Each query method clears lastError_ first
 * and sets it only when the database fails; an empty result with an empty lastError_ therefore
 * means that no row matched. StoreVehicle gives out the revisions that ChangedSince later filters
 * by.
 */
#include "servers/opponent_service/opponent_store.h"

#include <string_view>

namespace servers {

namespace {
// VehicleFrom reads these columns by position, so both must change together. The trailing space
// lets a WHERE clause follow directly.
constexpr const char* kColumns = "SELECT uid, name, strength, revision, vehicle FROM vehicles ";

StoredVehicle VehicleFrom(const SqlRow& row) {
    return StoredVehicle{row.Text(0), row.Text(1), static_cast<int32_t>(row.Int(2)), row.Int(3), row.Text(4)};
}

bool IsPostgres(Database& db) {
    return std::string_view(db.Kind()) == "postgresql";
}

// The revision must grow in commit order. SQLite has one writer at a time, so the largest one
// plus one is safe there; PostgreSQL writers take turns on a counter row, whose lock they hold
// until they commit.
std::string StoreStatement(Database& db) {
    const std::string blob = db.BlobType();
    // "excluded" is the row that was to be inserted. RETURNING gives the row back whether it was
    // inserted or replaced, without the vehicle bytes, which the caller still has.
    const std::string upsert =
        " ON CONFLICT (uid) DO UPDATE SET name = excluded.name, vehicle = excluded.vehicle, "
        "strength = excluded.strength, app_id = excluded.app_id, revision = excluded.revision "
        "RETURNING uid, name, strength, revision";
    // The casts give PostgreSQL the types a SELECT list cannot infer.
    const std::string values = "CAST($2 AS " + blob + "), CAST($3 AS INTEGER), CAST($4 AS TEXT), ";
    // The counter goes up even when the uid is unknown and no vehicle is written, so revisions may
    // have gaps. Readers need them to grow, not to be consecutive.
    if (IsPostgres(db))
        return "WITH next AS (UPDATE vehicle_revision SET value = value + 1 RETURNING value) "
               "INSERT INTO vehicles (uid, name, vehicle, strength, app_id, revision) SELECT p.uid, p.name, " +
               values + "next.value FROM players p, next WHERE p.uid = $1" + upsert;
    // Selecting from players makes the registration check part of the write: an unknown uid yields
    // no row, so nothing is inserted or returned. With a largest revision of 41 the new row gets
    // 42; in an empty table it gets 1. The WHERE also keeps SQLite from reading the ON of the
    // upsert as a join condition.
    return "INSERT INTO vehicles (uid, name, vehicle, strength, app_id, revision) SELECT uid, name, " + values +
           "(SELECT COALESCE(MAX(revision), 0) + 1 FROM vehicles) FROM players WHERE uid = $1" + upsert;
}

// The order matters: the revision column must exist before it is indexed and before the counter is
// filled from it.
std::vector<std::string> Schema(Database& db, bool addRevisionColumn) {
    const bool postgres = IsPostgres(db);
    std::vector<std::string> s = {
        "CREATE TABLE IF NOT EXISTS players (uid TEXT PRIMARY KEY, name TEXT NOT NULL, app_id TEXT NOT NULL, "
        "money BIGINT NOT NULL)",
        std::string("CREATE TABLE IF NOT EXISTS vehicles (uid TEXT PRIMARY KEY, name TEXT NOT NULL, vehicle ") +
            db.BlobType() +
            " NOT NULL, strength INTEGER NOT NULL, app_id TEXT NOT NULL, revision BIGINT NOT NULL DEFAULT 0)",
    };
    // Tables from before revisions: their rows count as revision 0 and are read at start.
    if (postgres)
        s.push_back("ALTER TABLE vehicles ADD COLUMN IF NOT EXISTS revision BIGINT NOT NULL DEFAULT 0");
    else if (addRevisionColumn)
        s.push_back("ALTER TABLE vehicles ADD COLUMN revision BIGINT NOT NULL DEFAULT 0");
    s.push_back("CREATE INDEX IF NOT EXISTS vehicles_by_strength ON vehicles (strength)");
    // Serves the range and the order that ChangedSince asks for.
    s.push_back("CREATE INDEX IF NOT EXISTS vehicles_by_revision ON vehicles (revision, uid)");
    if (postgres) {
        s.push_back("CREATE TABLE IF NOT EXISTS vehicle_revision (value BIGINT NOT NULL)");
        // Fills the counter only while its table is empty. If stored revisions reach 17 it starts
        // at 17 and the next vehicle gets 18, so a follower's last seen revision stays valid.
        s.push_back(
            "INSERT INTO vehicle_revision (value) SELECT (SELECT COALESCE(MAX(revision), 0) FROM vehicles) "
            "WHERE NOT EXISTS (SELECT 1 FROM vehicle_revision)");
    }
    return s;
}
}  // namespace

std::unique_ptr<OpponentStore> OpponentStore::Open(std::unique_ptr<Database> db, std::string& error) {
    std::optional<std::string> failed;
    // Twice: another instance may add the column between this one's look and its change.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // LIMIT 0 fetches no rows; the query only shows whether the column is there.
        const SqlResult probe = db->Run("SELECT revision FROM vehicles LIMIT 0");
        // This is SQLite's wording for a missing column. A missing table gives another error and
        // needs no ALTER, since CREATE TABLE brings the column. On the second attempt the probe
        // finds a column added meanwhile and leaves the ALTER out.
        const bool addColumn = !probe.ok && probe.error.find("no such column") != std::string::npos;
        failed = db->ApplySchema(Schema(*db, addColumn));
        if (!failed) return std::unique_ptr<OpponentStore>(new OpponentStore(std::move(db)));
    }
    // Reached only after a failed attempt, so failed holds a reason.
    error = "schema: " + *failed;
    return nullptr;
}

std::function<std::unique_ptr<OpponentStore>(std::string&)> OpponentStore::Opener(std::string url) {
    return [url = std::move(url)](std::string& error) -> std::unique_ptr<OpponentStore> {
        auto db = Database::Open(url, error);
        return db ? Open(std::move(db), error) : nullptr;
    };
}

OpponentStore::Registration OpponentStore::Register(const std::string& uid, const std::string& name,
                                                    const std::string& applicationId, int32_t money) {
    lastError_.clear();
    // Inserting first lets the database decide who is new: of two registrations of one uid at the
    // same time, only one sees a changed row and reports Added. The other falls through to the
    // update.
    SqlResult added = db_->Run(
        "INSERT INTO players (uid, name, app_id, money) VALUES ($1, $2, $3, $4) ON CONFLICT (uid) DO NOTHING",
        {uid, name, applicationId, int64_t{money}});
    if (!added.ok) {
        lastError_ = added.error;
        return Registration::Failed;
    }
    if (added.changes > 0) return Registration::Added;
    SqlResult updated = db_->Run("UPDATE players SET name = $2, app_id = $3, money = $4 WHERE uid = $1",
                                 {uid, name, applicationId, int64_t{money}});
    if (!updated.ok) {
        lastError_ = updated.error;
        return Registration::Failed;
    }
    return Registration::Known;
}

bool OpponentStore::IsRegistered(const std::string& uid) {
    lastError_.clear();
    SqlResult r = db_->Run("SELECT 1 FROM players WHERE uid = $1", {uid});
    if (!r.ok) lastError_ = r.error;
    // False for an unknown uid and for a failed query alike; lastError_ tells them apart.
    return r.ok && !r.rows.empty();
}

std::optional<StoredVehicle> OpponentStore::StoreVehicle(const std::string& uid, const std::string& vehicle,
                                                         int32_t strength, const std::string& applicationId) {
    lastError_.clear();
    SqlResult r = db_->Run(StoreStatement(*db_), {uid, SqlBlob{vehicle}, int64_t{strength}, applicationId});
    if (!r.ok) lastError_ = r.error;
    if (!r.ok || r.rows.empty()) return std::nullopt;
    const SqlRow& row = r.rows[0];
    // The vehicle comes from the argument, which saves reading the blob back.
    return StoredVehicle{row.Text(0), row.Text(1), static_cast<int32_t>(row.Int(2)), row.Int(3), vehicle};
}

std::optional<std::vector<StoredVehicle>> OpponentStore::ChangedSince(int64_t revision) {
    lastError_.clear();
    // Strictly greater, so passing the last revision seen does not return that row again. An empty
    // list means nothing new, unlike nullopt, which means failure.
    SqlResult r = db_->Run(std::string(kColumns) + "WHERE revision > $1 ORDER BY revision", {revision});
    if (!r.ok) {
        lastError_ = r.error;
        return std::nullopt;
    }
    std::vector<StoredVehicle> out;
    out.reserve(r.rows.size());
    for (const SqlRow& row : r.rows) out.push_back(VehicleFrom(row));
    return out;
}

std::optional<StoredVehicle> OpponentStore::VehicleOf(const std::string& uid) {
    lastError_.clear();
    SqlResult r = db_->Run(std::string(kColumns) + "WHERE uid = $1", {uid});
    if (!r.ok) lastError_ = r.error;
    if (!r.ok || r.rows.empty()) return std::nullopt;
    return VehicleFrom(r.rows[0]);
}

}  // namespace servers
