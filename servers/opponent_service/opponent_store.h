#pragma once
// What the opponent service keeps: players (uid, name, application identifier, money) and each
// player's latest vehicle with the strength the service worked out for it. Every stored vehicle
// carries a revision that grows in the order the writes commit, so each instance sharing the
// database can follow the others' uploads by asking for what came after the last one it saw.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "servers/common/database.h"

namespace servers {

struct StoredVehicle {
    std::string uid;
    std::string name;
    int32_t strength = 0;
    int64_t revision = 0;
    std::string vehicle;  // as uploaded, byte for byte
};

class OpponentStore {
public:
    enum class Registration { Added, Known, Failed };

    // Creates the tables on an empty database. Nothing, with the reason, on failure.
    static std::unique_ptr<OpponentStore> Open(std::unique_ptr<Database> db, std::string& error);
    // Opens a connection to the URL and the store on it, each time it is called.
    static std::function<std::unique_ptr<OpponentStore>(std::string& error)> Opener(std::string url);

    Registration Register(const std::string& uid, const std::string& name, const std::string& applicationId,
                          int32_t money);
    bool IsRegistered(const std::string& uid);
    // Replaces the player's vehicle and gives the row as stored; nothing when the uid is not
    // registered (lastError empty) or the database failed (lastError says why).
    std::optional<StoredVehicle> StoreVehicle(const std::string& uid, const std::string& vehicle, int32_t strength,
                                              const std::string& applicationId);
    // Vehicles written after `revision`, oldest first; nothing when the database failed.
    std::optional<std::vector<StoredVehicle>> ChangedSince(int64_t revision);
    // One player's stored vehicle; nothing when there is none or the database failed.
    std::optional<StoredVehicle> VehicleOf(const std::string& uid);

    Database& database() { return *db_; }
    const std::string& lastError() const { return lastError_; }

private:
    explicit OpponentStore(std::unique_ptr<Database> db) : db_(std::move(db)) {}

    std::unique_ptr<Database> db_;
    std::string lastError_;
};

}  // namespace servers
