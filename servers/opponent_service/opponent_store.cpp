#include "servers/opponent_service/opponent_store.h"

#include <cstdlib>

namespace servers {

namespace {
// Two range look-ups on the strength index: the nearest at or above, the nearest below.
constexpr const char* kAtOrAbove =
    "SELECT strength, vehicle, name FROM vehicles WHERE strength >= $1 AND uid <> $2 ORDER BY strength ASC LIMIT 1";
constexpr const char* kBelow =
    "SELECT strength, vehicle, name FROM vehicles WHERE strength < $1 AND uid <> $2 ORDER BY strength DESC LIMIT 1";
}  // namespace

std::unique_ptr<OpponentStore> OpponentStore::Open(std::unique_ptr<Database> db, std::string& error) {
    const std::string blob = db->BlobType();
    auto schema = db->ApplySchema({
        "CREATE TABLE IF NOT EXISTS players (uid TEXT PRIMARY KEY, name TEXT NOT NULL, app_id TEXT NOT NULL, "
        "money BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS vehicles (uid TEXT PRIMARY KEY, name TEXT NOT NULL, vehicle " + blob +
            " NOT NULL, strength INTEGER NOT NULL, app_id TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS vehicles_by_strength ON vehicles (strength)",
    });
    if (schema) {
        error = "schema: " + *schema;
        return nullptr;
    }
    return std::unique_ptr<OpponentStore>(new OpponentStore(std::move(db)));
}

OpponentStore::Registration OpponentStore::Register(const std::string& uid, const std::string& name,
                                                    const std::string& applicationId, int32_t money) {
    lastError_.clear();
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
    return r.ok && !r.rows.empty();
}

bool OpponentStore::StoreVehicle(const std::string& uid, const std::string& vehicle, int32_t strength,
                                 const std::string& applicationId) {
    lastError_.clear();
    // The casts give PostgreSQL the types a SELECT list cannot infer.
    const std::string sql = std::string("INSERT INTO vehicles (uid, name, vehicle, strength, app_id) "
                                        "SELECT uid, name, CAST($2 AS ") +
                            db_->BlobType() +
                            "), CAST($3 AS INTEGER), CAST($4 AS TEXT) FROM players WHERE uid = $1 "
        "ON CONFLICT (uid) DO UPDATE SET name = excluded.name, vehicle = excluded.vehicle, "
        "strength = excluded.strength, app_id = excluded.app_id";
    SqlResult r = db_->Run(sql, {uid, SqlBlob{vehicle}, int64_t{strength}, applicationId});
    if (!r.ok) lastError_ = r.error;
    return r.ok && r.changes > 0;
}

std::optional<StoredOpponent> OpponentStore::Nearest(const std::string& sql, int32_t strength,
                                                     const std::string& exclude, bool& failed) {
    SqlResult r = db_->Run(sql, {int64_t{strength}, exclude});
    if (!r.ok) {
        lastError_ = r.error;
        failed = true;
        return std::nullopt;
    }
    if (r.rows.empty()) return std::nullopt;
    return StoredOpponent{static_cast<int32_t>(r.rows[0].Int(0)), r.rows[0].Text(1), r.rows[0].Text(2)};
}

std::optional<StoredOpponent> OpponentStore::FindOpponent(int32_t strength, const std::string& exclude) {
    lastError_.clear();
    bool failed = false;
    auto above = Nearest(kAtOrAbove, strength, exclude, failed);
    auto below = Nearest(kBelow, strength, exclude, failed);
    if (!above) return below;
    if (!below) return above;
    const int64_t up = int64_t{above->strength} - strength, down = int64_t{strength} - below->strength;
    return up <= down ? above : below;
}

int64_t OpponentStore::VehicleCount() {
    SqlResult r = db_->Run("SELECT COUNT(*) FROM vehicles");
    return r.ok && !r.rows.empty() ? r.rows[0].Int(0) : 0;
}

}  // namespace servers
