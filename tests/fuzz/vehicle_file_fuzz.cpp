// The vehicle file reader: any text is read or refused; a record it reads writes back to a
// file that reads as the same record, and the catalogue check of it runs through.
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz_check.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_check.h"

using namespace game;

namespace {
bool SameRecord(const SaveArrVehicle& a, const SaveArrVehicle& b) {
    return a.totalBlock == b.totalBlock && a.nameBlock == b.nameBlock && a.posX == b.posX &&
           a.posY == b.posY && a.posZ == b.posZ && a.rotX == b.rotX && a.rotY == b.rotY && a.rotZ == b.rotZ &&
           a.rotW == b.rotW;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    auto read = SaveArrVehicle::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    auto written = read->ToJson();
    FuzzCheck(written.ok(), "a record read from a file can be written");
    auto again = SaveArrVehicle::FromJson(*written);
    FuzzCheck(again.ok(), "a written vehicle file reads back");
    FuzzCheck(SameRecord(*read, *again), "a written vehicle file reads back as the same record");
    VehicleReport report = VehicleCheck::Check(*read, false);
    FuzzCheck(report.blocks.size() == read->EntriesToCreate(false) + 1,
              "the check lists the cabin and every entry");
    return 0;
}
