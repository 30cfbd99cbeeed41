// The vehicle string reader (network form): any text is read or refused; a record it reads
// writes to a string that reads back to the same names and writes the same string again.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz_check.h"
#include "game/core/vehicle_string.h"

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    auto read = VehicleString::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    FuzzCheck(read->ListsMatch(), "a read record has lists of equal length");
    std::string written = VehicleString::Write(*read, true);
    // Short numbers ("1e38") grow when written out in full; such a string may pass the limit.
    if (written.size() > VehicleString::kMaxTextBytes) return 0;
    auto again = VehicleString::Read(written);
    FuzzCheck(again.ok(), "a written vehicle string reads back");
    FuzzCheck(again->nameBlock == read->nameBlock, "a written vehicle string keeps the names");
    FuzzCheck(VehicleString::Write(*again, true) == written,
              "a written vehicle string writes the same again");
    return 0;
}
