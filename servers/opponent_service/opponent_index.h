#pragma once
// Every stored vehicle by strength, in memory, so an opponent request is answered without a
// trip to the database. It mirrors the vehicles table: this instance's own uploads go in as
// they commit, everyone else's as the follower reads them (see IndexFollower). The answer
// frames are kept ready up to a byte budget; past it an entry keeps only what the search
// needs and its vehicle is read from the database by uid.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "servers/opponent_service/opponent_store.h"

namespace servers {

// One finished frame (length first), shared between the index and the writes in flight.
using Frame = std::shared_ptr<const std::vector<uint8_t>>;

struct IndexedOpponent {
    std::string uid;
    int32_t strength = 0;
    int64_t revision = 0;
    Frame answer;  // packet 3 for this vehicle, or empty when it was not kept
};

class OpponentIndex {
public:
    explicit OpponentIndex(size_t budgetBytes) : budgetBytes_(budgetBytes) {}

    // Packet 3 with the vehicle, as the service sends it.
    static Frame AnswerFrame(int32_t strength, const std::string& vehicle, const std::string& name);

    // Takes a stored row unless the index already holds that player at this revision or a later one.
    void Apply(const StoredVehicle& row);
    // The vehicle nearest the strength (at or above wins a tie), never `exclude`'s own.
    std::optional<IndexedOpponent> Nearest(int32_t strength, const std::string& exclude) const;

    size_t size() const;
    size_t keptBytes() const;

private:
    using Key = std::pair<int32_t, std::string>;  // strength, uid

    mutable std::shared_mutex mutex_;
    std::map<Key, IndexedOpponent> byStrength_;
    std::unordered_map<std::string, Key> byUid_;
    size_t budgetBytes_;
    size_t keptBytes_ = 0;
};

}  // namespace servers
