#pragma once
// The one-line form of a vehicle record that crosses the network:
//   name:posX:posY:posZ:rotX:rotY:rotZ:rotW|   for every entry, final "|" kept.
// Numbers use the "N" format of the culture "ru-Ru" (two decimals, "," as the decimal
// separator, groups of three split by U+00A0), whatever the machine's own locale.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/read_result.h"
#include "game/core/save_arr_vehicle.h"

class VehicleString {
public:
    static constexpr size_t kMaxTextBytes = 256 * 1024;

    // Entries 0 .. EntriesToCreate(false) - 1 of a file record, or all of a string record.
    static std::string Write(const SaveArrVehicle& record, bool fromString = false);
    // totalBlock of the result is its number of entries. Refuses the whole text when a
    // piece has fewer than eight fields or a number does not parse, when it holds more than
    // SaveArrVehicle::kMaxEntries entries or a SaveArrVehicle::PlacementProblem, or is longer
    // than kMaxTextBytes.
    static ReadResult<SaveArrVehicle> Read(std::string_view text);
    // Read, with one developer log line on refusal.
    static std::optional<SaveArrVehicle> ReadOrLog(std::string_view text);

    // "N" of "ru-Ru": 1234.5 -> "1 234,50" (U+00A0 between groups), -0.5 -> "-0,50".
    // Rounds the value widened to double, halves to even; a value that rounds to zero
    // shows no sign. Non-finite values have no form here and give "0,00".
    static std::string FormatNumber(float value);
    // Leading and trailing white space, an optional sign, U+00A0 between integer digits,
    // "," and an exponent are accepted; a point, an empty field, or a value beyond the
    // float range are not.
    static std::optional<float> ParseNumber(std::string_view field);
};
