/*
 * Turns the garage vehicle into text and turns such text back into a priced plan for building it.
 * Read trims and parses the text, groups its blocks by kind, compares them with what the player
 * owns, prices the shortfall and lastly applies the garage's rules. It changes neither the store
 * nor the vehicle: its result is a PasteSummary, and Target computes from that the garage state
 * after building. Target must be given the same state that Read saw, since the missing counts were
 * worked out from it.
 */
#include "game/garage/blueprint.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

#include "engine/core/log.h"
#include "game/core/block_catalog.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/vehicle_check.h"
#include "game/core/vehicle_string.h"
#include "game/garage/garage_context.h"

namespace game {

int PasteSummary::missingCount() const {
    int count = 0;
    for (const Line& line : lines) count += line.missing;
    return count;
}

// Suppose 5 blocks of a kind are needed, with 1 in stock and 2 on the vehicle, so 2 are missing.
// The stock first becomes 1 + 2 = 3, then changes by 2 - 5 = -3 and ends at 0. With enough owned,
// the surplus stays in stock. The balance is not checked here, so money can come out negative if
// the caller has not made sure of it.
GarageState PasteSummary::Target(const GarageState& now) const {
    GarageState target = now;
    target.vehicle = vehicle;
    for (const std::string& name : now.vehicle.nameBlock)
        target.counts[name] += 1;  // back to the stock first
    for (const Line& line : lines) target.counts[line.name] += line.missing - line.needed;
    target.money -= totalPrice;
    // The counts map also holds the daily task's progress under its own key, so the missing blocks
    // count as bought for the task.
    target.counts[keys::DailyTaskValue(blueprint::kBoughtTask)] += missingCount();
    return target;
}

namespace blueprint {

std::string Copy(GarageContext& context) {
    return VehicleString::Write(context.vehicle().Record());
}

namespace {

// The garage's own rules on the pasted vehicle: the key of the first one it breaks, or empty.
// An overloaded vehicle may stand in the garage (it only cannot drive), as one built by hand.
std::string RuleRefusal(const SaveArrVehicle& vehicle, std::string& why) {
    const VehicleReport report = VehicleCheck::Check(vehicle, false);
    for (const VehicleProblem& problem : report.problems) {
        why = problem.text;
        switch (problem.kind) {
            case VehicleProblem::Kind::Collision:
            case VehicleProblem::Kind::Direction:
                return kCollisionKey;
            case VehicleProblem::Kind::NotReached:
                return kNotConnectedKey;
            case VehicleProblem::Kind::UnknownBlock:
                return kInvalidKey;
            case VehicleProblem::Kind::Overload:
                // This leaves the switch but not the loop, so a later problem can still refuse the
                // vehicle. The overload text left in `why` goes unused when the returned key is
                // empty.
                break;
        }
    }
    return {};
}

}  // namespace

std::optional<PasteSummary> Read(std::string_view text, const GarageState& now, std::string* refusal) {
    // Set in advance so that the early returns below need not name a reason; the rule check
    // replaces it with a more exact key, and success clears it.
    if (refusal) *refusal = kInvalidKey;
    // Measured before trimming, so surrounding white space counts towards the limit and the
    // trimming loops have bounded work.
    if (text.size() > VehicleString::kMaxTextBytes) {
        engine::Log::Warning("Чертёж отклонён: " + std::to_string(text.size()) + " байт, больше " +
                             std::to_string(VehicleString::kMaxTextBytes));
        return std::nullopt;
    }
    // Text copied from a chat or a file often brings a line break along.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) {
        engine::Log::Info("Чертёж отклонён: в буфере обмена нет текста");
        return std::nullopt;
    }
    std::optional<SaveArrVehicle> record = VehicleString::ReadOrLog(text);
    if (!record) return std::nullopt;
    PasteSummary summary;
    std::map<std::string, int> onVehicle;
    for (size_t i = 0; i < now.vehicle.EntryCount(); ++i) ++onVehicle[now.vehicle.nameBlock[i]];
    std::map<std::string, size_t> lineOf;
    for (const std::string& name : record->nameBlock) {
        auto definition = BlockCatalog::Find(name);
        // The cabin is refused as an entry because it is counted separately, by the + 1 in
        // totalBlock.
        if (!definition || (*definition)->typeBlock.blockType == BlockType::Cabina) {
            engine::Log::Warning("Чертёж отклонён: блок \"" + name.substr(0, BlockCatalog::kMaxNameLength) +
                                 "\" не из каталога");
            return std::nullopt;
        }
        // Maps a name to an index, not a pointer, because summary.lines may move its elements as
        // it grows.
        auto [it, added] = lineOf.try_emplace(name, summary.lines.size());
        if (added) {
            PasteSummary::Line line;
            line.name = name;
            line.display = (*definition)->nameBlock;
            line.price = (*definition)->priceBlock;
            auto stock = now.counts.find(name);
            // A negative stock counts as 0, so it cannot eat into the blocks standing on the
            // vehicle.
            line.owned = std::max(0, stock == now.counts.end() ? 0 : stock->second) + onVehicle[name];
            summary.lines.push_back(line);
        }
        ++summary.lines[it->second].needed;
    }
    long long total = 0;
    for (PasteSummary::Line& line : summary.lines) {
        line.missing = std::max(0, line.needed - line.owned);
        // Multiplied and summed in 64 bits: 3 missing blocks at 1000000000 make 3000000000, which
        // an int cannot hold and the check below refuses.
        total += static_cast<long long>(line.missing) * line.price;
    }
    if (total > INT32_MAX) {
        engine::Log::Warning("Чертёж отклонён: цена " + std::to_string(total) + " вне предела");
        return std::nullopt;
    }
    summary.totalPrice = static_cast<int>(total);
    // The record is moved from here, so later steps must use summary.vehicle.
    summary.vehicle = std::move(*record);
    summary.vehicle.totalBlock = static_cast<int32_t>(summary.vehicle.EntryCount()) + 1;
    std::string why;
    if (std::string key = RuleRefusal(summary.vehicle, why); !key.empty()) {
        engine::Log::Info("Чертёж отклонён: " + why);
        if (refusal) *refusal = key;
        return std::nullopt;
    }
    if (refusal) refusal->clear();
    summary.blocks = summary.vehicle.totalBlock;
    // The upper bound has one more than the entry limit because capacity, like blocks, includes
    // the cabin.
    summary.capacity = std::min(PlayerPrefsSafe::GetInt(keys::spaceBlockSelf),
                                static_cast<int>(SaveArrVehicle::kMaxEntries) + 1);
    return summary;
}

}  // namespace blueprint

}  // namespace game
