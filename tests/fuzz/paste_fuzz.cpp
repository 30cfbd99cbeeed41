// The paste path: any clipboard text is refused or read into a summary whose vehicle the
// garage would let stand (every block known, none inside another, all joined to the cabin),
// priced within bounds, whose string reads back to the same blocks.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "fuzz_check.h"
#include "game/core/vehicle_check.h"
#include "game/core/vehicle_string.h"
#include "game/garage/blueprint.h"

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::Log::SetEcho(false), engine::PlayerPrefs::UseInMemory(), true);
    (void)ready;
    GarageState now;
    now.money = 1000;
    now.counts["Block_x1"] = 3;
    std::string refusal;
    auto summary =
        blueprint::Read(std::string_view(reinterpret_cast<const char*>(data), size), now, &refusal);
    if (!summary) {
        FuzzCheck(!refusal.empty(), "a refused paste names its reason");
        return 0;
    }
    FuzzCheck(refusal.empty(), "a read paste names no refusal");
    FuzzCheck(summary->totalPrice >= 0, "a paste costs nothing below zero");
    FuzzCheck(summary->blocks == static_cast<int>(summary->vehicle.EntryCount()) + 1,
              "a paste counts its blocks with the cabin");
    for (const VehicleProblem& problem : VehicleCheck::Check(summary->vehicle, false).problems)
        FuzzCheck(problem.kind == VehicleProblem::Kind::Overload,
                  "a read paste breaks no rule of the garage");
    const std::string written = VehicleString::Write(summary->vehicle, true);
    if (written.size() > VehicleString::kMaxTextBytes) return 0;  // short numbers written out in full
    auto again = VehicleString::Read(written);
    FuzzCheck(again.ok() && again->nameBlock == summary->vehicle.nameBlock,
              "a read paste's string reads back");
    return 0;
}
