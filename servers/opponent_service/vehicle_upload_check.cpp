/*
 * Decides whether an uploaded vehicle is accepted: the size is checked first, then the text is
 * parsed, then its blocks are looked up. The verdict starts as a refusal and turns only at the
 * end.
 */
#include "servers/opponent_service/vehicle_upload_check.h"

#include "game/core/vehicle_check.h"
#include "game/core/vehicle_string.h"
#include "game/online/opponent_protocol.h"

namespace servers {

UploadVerdict CheckUploadedVehicle(std::string_view vehicleString) {
    UploadVerdict verdict;
    // Checked before parsing, so an oversized text costs no work.
    if (vehicleString.size() > game::opponents::ProtocolLimits::kMaxVehicleText) {
        verdict.reason = "vehicle string of " + std::to_string(vehicleString.size()) + " bytes";
        return verdict;
    }
    auto record = game::VehicleString::Read(vehicleString);
    if (!record) {
        verdict.reason = record.error();
        return verdict;
    }
    const game::VehicleReport report = game::VehicleCheck::Check(*record, true);
    for (const game::VehicleProblem& problem : report.problems) {
        // Only unknown blocks refuse a vehicle; other problems in the report do not.
        if (problem.kind == game::VehicleProblem::Kind::UnknownBlock) {
            verdict.reason = problem.text;
            return verdict;
        }
    }
    verdict.ok = true;
    verdict.strength = report.figures.strength;
    return verdict;
}

}  // namespace servers
