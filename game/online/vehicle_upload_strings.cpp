/*
 * Turns one record into the two upload texts: the record is written out as the vehicle string, and
 * a catalogue lookup of each entry's name supplies the strength string.
 */
#include "game/online/vehicle_upload_strings.h"

#include "game/core/block_catalog.h"
#include "game/core/block_definition.h"
#include "game/core/checked_math.h"
#include "game/core/vehicle_string.h"

namespace game {

VehicleUploadStrings VehicleUploadStrings::FromFileRecord(const SaveArrVehicle& record) {
    VehicleUploadStrings out;
    out.vehicle = VehicleString::Write(record, false);
    // One unknown block name empties the whole strength text, while the vehicle text is still
    // filled.
    out.strengths = StartingStrengths(record, record.EntriesToCreate(false)).value_or("");
    return out;
}

std::optional<std::string> VehicleUploadStrings::StartingStrengths(const SaveArrVehicle& record,
                                                                   size_t entries) {
    std::string out;
    for (size_t i = 0; i < entries && i < record.EntryCount(); ++i) {
        auto found = BlockCatalog::Find(record.nameBlock[i]);
        if (!found.ok()) return std::nullopt;
        const BlockDefinition& d = **found;
        // The first parameter gives the strength. A block without parameters still writes "0|", so
        // later strengths stay in line with their blocks.
        const int32_t strength =
            d.parametersBlocks.empty() ? 0 : TruncateToInt32(d.parametersBlocks.front().valueParameter);
        out += std::to_string(strength) + "|";
    }
    return out;
}

}  // namespace game
