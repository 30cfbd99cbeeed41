/*
 * Keeps two maps in step under one lock: byStrength_ is ordered for the search, byUid_ finds a
 * player's present entry so that Apply can replace it. Each player has one entry in both. Apply
 * takes the lock exclusively, the readers share it, and Nearest returns a copy that stays valid
 * after the lock is gone.
 */
#include "servers/opponent_service/opponent_index.h"

#include <mutex>

#include "game/online/opponent_packet.h"
#include "game/online/opponent_protocol.h"

namespace servers {

Frame OpponentIndex::AnswerFrame(int32_t strength, const std::string& vehicle, const std::string& name) {
    game::opponents::Packet p(static_cast<int32_t>(game::opponents::ServerPackets::setPvpVehicle));
    p.WriteInt(strength);
    p.WriteString(vehicle);
    p.WriteString(name);
    p.WriteLength();
    return std::make_shared<const std::vector<uint8_t>>(p.ToArray());
}

void OpponentIndex::Apply(const StoredVehicle& row) {
    std::unique_lock lock(mutex_);
    auto known = byUid_.find(row.uid);
    if (known != byUid_.end()) {
        auto old = byStrength_.find(known->second);
        // An upload made here arrives twice, from its own job and from the follower's next poll;
        // the equal revision drops the second.
        if (old->second.revision >= row.revision) return;
        if (old->second.answer) keptBytes_ -= old->second.answer->size();
        byStrength_.erase(old);
        byUid_.erase(known);
    }
    IndexedOpponent entry{row.uid, row.strength, row.revision, nullptr};
    // The frame is made under the lock only when it will be kept; its size is known beforehand.
    const size_t frameBytes = 4 + 4 + 4 + (4 + row.vehicle.size()) + (4 + row.name.size());
    // A 100-byte vehicle with a 5-byte name needs 12 + 104 + 9 = 125 bytes.
    if (keptBytes_ + frameBytes <= budgetBytes_) {
        entry.answer = AnswerFrame(row.strength, row.vehicle, row.name);
        keptBytes_ += entry.answer->size();
    }
    // The uid in the key lets players of equal strength stand side by side.
    Key key{row.strength, row.uid};
    byUid_.emplace(row.uid, key);
    byStrength_.emplace(std::move(key), std::move(entry));
}

std::optional<IndexedOpponent> OpponentIndex::Nearest(int32_t strength, const std::string& exclude) const {
    std::shared_lock lock(mutex_);
    // Each player is in the index once, so stepping over the excluded one is at most one step.
    auto above = byStrength_.lower_bound(Key{strength, std::string()});
    if (above != byStrength_.end() && above->second.uid == exclude) ++above;
    // Searched afresh, as above may have moved on. With 90, 100 (excluded) and 130 stored, asking
    // for 100 gives 130 above and 90 below, and 90 wins by 10 to 30.
    auto below = byStrength_.lower_bound(Key{strength, std::string()});
    bool hasBelow = below != byStrength_.begin();
    if (hasBelow) {
        --below;
        if (below->second.uid == exclude) {
            hasBelow = below != byStrength_.begin();
            if (hasBelow) --below;
        }
    }
    const bool hasAbove = above != byStrength_.end();
    if (!hasAbove && !hasBelow) return std::nullopt;
    if (!hasBelow) return above->second;
    if (!hasAbove) return below->second;
    // In 64 bits, as the difference of two extreme int32 values would overflow.
    const int64_t up = int64_t{above->second.strength} - strength;
    const int64_t down = int64_t{strength} - below->second.strength;
    return up <= down ? above->second : below->second;
}

size_t OpponentIndex::size() const {
    std::shared_lock lock(mutex_);
    return byStrength_.size();
}

size_t OpponentIndex::keptBytes() const {
    std::shared_lock lock(mutex_);
    return keptBytes_;
}

}  // namespace servers
