#pragma once
// What the opponent service keeps: players (uid, name, application identifier, money) and each
// player's latest vehicle with the strength the service worked out for it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "servers/common/database.h"

namespace servers {

struct StoredOpponent {
    int32_t strength = 0;
    std::string vehicle;  // as uploaded, byte for byte
    std::string name;
};

class OpponentStore {
public:
    enum class Registration { Added, Known, Failed };

    // Creates the tables on an empty database. Nothing, with the reason, on failure.
    static std::unique_ptr<OpponentStore> Open(std::unique_ptr<Database> db, std::string& error);

    Registration Register(const std::string& uid, const std::string& name, const std::string& applicationId,
                          int32_t money);
    bool IsRegistered(const std::string& uid);
    // Replaces the player's vehicle; false when the database failed.
    bool StoreVehicle(const std::string& uid, const std::string& vehicle, int32_t strength,
                      const std::string& applicationId);
    // The stored vehicle whose strength is nearest, not the player's own (exclude: a uid or empty).
    std::optional<StoredOpponent> FindOpponent(int32_t strength, const std::string& exclude);
    int64_t VehicleCount();

    Database& database() { return *db_; }
    const std::string& lastError() const { return lastError_; }

private:
    explicit OpponentStore(std::unique_ptr<Database> db) : db_(std::move(db)) {}
    std::optional<StoredOpponent> Nearest(const std::string& sql, int32_t strength, const std::string& exclude,
                                          bool& failed);

    std::unique_ptr<Database> db_;
    std::string lastError_;
};

}  // namespace servers
