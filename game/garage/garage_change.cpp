/*
 * Turns the difference between two garage snapshots into a step that can be replayed either way.
 * Capture() reads the state, Between() keeps what moved as signed deltas, and Apply() adds those
 * deltas to the store as it is now, not as it was at capture. Apply() first works out and checks
 * the new values, then writes, and reloads the vehicle only after the write succeeded.
 */
#include "game/garage/garage_change.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/block_catalog.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/vehicle_string.h"
#include "game/garage/garage_context.h"
#include "game/menu/menu_ui.h"

namespace game {

namespace {

constexpr const char* kNotWrittenLog = "Изменение гаража не записано";

int Money(GarageContext& context) {
    MenuUI* menu = context.menu();
    return menu ? menu->GetMoney() : PlayerPrefsSafe::GetInt(keys::plmSelf);
}

// The amount is a signed change, not a balance; zero succeeds without touching the wallet.
bool AddMoney(GarageContext& context, int amount) {
    if (amount == 0) return true;
    MenuUI* menu = context.menu();
    if (!menu) return PlayerPrefsSafe::AddInt(keys::plmSelf, amount);
    menu->GetMoney();
    return menu->SetMoney(amount);
}

}  // namespace

bool IsDailyTaskCounter(std::string_view key) {
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    return key.rfind(keys::dailyTaskValue_, 0) == 0;
}

bool SameVehicle(const SaveArrVehicle& a, const SaveArrVehicle& b) {
    return a.totalBlock == b.totalBlock && VehicleString::Write(a) == VehicleString::Write(b);
}

GarageState GarageState::Capture(GarageContext& context) {
    GarageState state;
    state.vehicle = context.vehicle().Record();
    state.money = Money(context);
    for (const std::string& name : BlockCatalog::Names()) state.counts[name] = PlayerPrefsSafe::GetInt(name);
    for (int task = 0; task < keys::dailyTaskCount; ++task) {
        const std::string key = keys::DailyTaskValue(task);
        state.counts[key] = PlayerPrefsSafe::GetInt(key);
    }
    return state;
}

std::optional<GarageChange> GarageChange::Between(const GarageState& before, const GarageState& after) {
    GarageChange change;
    change.before = before.vehicle;
    change.after = after.vehicle;
    change.money = after.money - before.money;
    for (const auto& [key, value] : after.counts) {
        auto it = before.counts.find(key);
        // A key absent before counts as 0; stock going from 3 to 2 is kept as -1.
        const int delta = value - (it == before.counts.end() ? 0 : it->second);
        if (delta != 0) change.counts[key] = delta;
    }
    if (change.money == 0 && change.counts.empty() && !change.VehicleChanged()) return std::nullopt;
    return change;
}

bool GarageChange::VehicleChanged() const {
    return !SameVehicle(before, after);
}

ChangeResult GarageChange::Apply(GarageContext& context, bool forward) const {
    const int sign = forward ? 1 : -1;
    const SaveArrVehicle& target = forward ? after : before;
    // Undoing a sale of 500 subtracts 500, so a wallet of 300 is refused here, before any write.
    // The sum is widened so that it cannot overflow an int.
    if (static_cast<long long>(Money(context)) + static_cast<long long>(sign) * money < 0)
        return ChangeResult::NoMoney;
    std::map<std::string, int, std::less<>> values, olds;
    for (const auto& [key, delta] : counts) {
        const long long now = PlayerPrefsSafe::GetInt(key);
        long long next = now + static_cast<long long>(sign) * delta;
        // A counter at 0 with a recorded +2 would become -2 on undo; it is held at 0, while a
        // block short by 2 ends the step.
        if (IsDailyTaskCounter(key))
            next = std::max(0LL, next);
        else if (next < 0)
            return ChangeResult::NoStock;
        if (next > INT32_MAX) return ChangeResult::Refused;
        values[key] = static_cast<int>(next);
        // The exact old value is kept because the clamp loses it: 1 with -3 becomes 0, and adding
        // 3 back would give 3, not 1.
        olds[key] = static_cast<int>(now);
    }
    auto writeAll = [&context](const std::map<std::string, int, std::less<>>& to, int amount) {
        for (const auto& [key, value] : to)
            if (!PlayerPrefsSafe::SetInt(key, value)) return false;
        return AddMoney(context, amount);
    };
    // The store and the vehicle file move in one commit (the new vehicle rides in the store
    // until its file is written), so a kill at any moment keeps the whole step or none of it.
    const bool vehicleChanges = !SameVehicle(before, after);
    bool done = false;
    if (vehicleChanges) {
        done = context.vehicle().WriteFile(target, {[&] { return writeAll(values, sign * money); },
                                                    [&] { return writeAll(olds, -sign * money); }});
    } else {
        PlayerPrefsSafe::Batch batch;
        // Commit() is reached only when every value and the money were written.
        done = writeAll(values, sign * money) && batch.Commit();
    }
    if (MenuUI* menu = context.menu()) menu->GetMoney();
    if (!done) {
        engine::Log::Warning(kNotWrittenLog);
        return ChangeResult::Refused;
    }
    if (vehicleChanges) context.vehicle().Reload();
    return ChangeResult::Done;
}

}  // namespace game
