/*
 * Works out the report for a vehicle record from the block catalogue. Check first looks up the
 * cabin and each entry, filling report.blocks and a parallel list of placed geometry while it
 * tallies the figures. Later passes over that geometry find collisions and then which blocks are
 * joined to the cabin, directly or through others. Index 0 is the cabin in both lists, and entry i
 * sits at i + 1, so the passes can go from geometry to name and serial number by index. The passes
 * add to one problem list, and an empty list means the vehicle is accepted.
 */
#include "game/core/vehicle_check.h"

#include <cmath>
#include <deque>
#include <memory>

#include "game/core/block_catalog.h"
#include "game/core/vehicle_layer.h"
#include "game/core/vehicle_overlap.h"

namespace game {

namespace {
// Geometry of one block in vehicle space. A null def marks a block the catalogue does not know;
// the passes test it before using the other fields.
struct Placed {
    std::shared_ptr<const BlockDefinition> def;
    std::vector<engine::Vector3> contacts;
    engine::Vector3 centre{0};              // its placement centre
    std::vector<PlacedCollider> colliders;  // what another block's centre may not lie in
};

// Scales a rotation to length 1, since rounded components drift from it: w = x = 0.71 has length
// about 1.004 and becomes about 0.7071 each. The negated comparison sends a NaN length to the
// identity along with a zero one.
engine::Quaternion Unit(engine::Quaternion q) {
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(len > 1e-6f)) return engine::math::Identity();
    return engine::Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

std::vector<engine::Vector3> Contacts(const BlockDefinition& def, engine::Vector3 pos,
                                      engine::Quaternion rot) {
    std::vector<engine::Vector3> out;
    // Each connection point is turned with the block first and then moved: a point at (1, 0, 0) on
    // an unturned block at (0, 2, 0) lands at (1, 2, 0).
    for (const Pose& p : def.ConnectionPoses()) out.push_back(pos + rot * p.position);
    if (out.empty()) out.push_back(pos);
    return out;
}

// One close pair of points is enough. The comparison is strict, so points 0.05 apart join and
// points further than kJoinDistance do not.
bool Joined(const Placed& a, const Placed& b) {
    for (const auto& p : a.contacts)
        for (const auto& q : b.contacts)
            if (engine::math::Distance(p, q) < VehicleCheck::kJoinDistance) return true;
    return false;
}

}  // namespace

VehicleReport VehicleCheck::Check(const SaveArrVehicle& record, bool fromString) {
    VehicleReport report;
    std::vector<Placed> placed;
    FigureTally tally;

    auto cabin = BlockCatalog::Find(kCabinName);
    // The cabin is listed even when the catalogue lacks it, which keeps index 0 reserved. Its
    // reached flag starts equal to its known flag.
    report.blocks.push_back({0, kCabinName, engine::Vector3(0), cabin.ok(), cabin.ok()});
    if (cabin) {
        placed.push_back(
            {*cabin, Contacts(**cabin, engine::Vector3(0), engine::math::Identity()),
             vehicle_overlap::CentreOf(**cabin, engine::Vector3(0), engine::math::Identity()),
             vehicle_overlap::CollidersOf(**cabin, engine::Vector3(0), engine::math::Identity())});
        tally.Add(BlockFigures::Of(**cabin));
    } else {
        // An empty placeholder holds the cabin's place. The search below then has no starting
        // point, so each known block is reported as not joined too.
        placed.push_back({});
        report.problems.push_back({VehicleProblem::Kind::UnknownBlock, 0, cabin.error()});
    }

    size_t count = record.EntriesToCreate(fromString);
    for (size_t i = 0; i < count; ++i) {
        // Entry 0 becomes serial 1. The serial equals the block's index in both lists because each
        // entry pushes exactly one element to each, known or not.
        int serial = static_cast<int>(i) + 1;
        const std::string& name = record.nameBlock[i];
        engine::Vector3 pos = record.Position(i);
        report.blocks.push_back({serial, name, pos, false, false});
        auto def = BlockCatalog::Find(name);
        if (!def) {
            // Keeps the two lists aligned. The block adds nothing to the figures, and with no def
            // the later passes skip it.
            placed.push_back({});
            report.problems.push_back({VehicleProblem::Kind::UnknownBlock, serial,
                                       "block " + std::to_string(serial) + ": " + def.error()});
            continue;
        }
        report.blocks.back().known = true;
        const engine::Quaternion rotation = Unit(record.Rotation(i));
        placed.push_back({*def, Contacts(**def, pos, rotation),
                          vehicle_overlap::CentreOf(**def, pos, rotation),
                          vehicle_overlap::CollidersOf(**def, pos, rotation)});
        tally.Add(BlockFigures::Of(**def));
        if (auto problem = vehicle_overlap::DirectionProblem(**def, rotation))
            report.problems.push_back({VehicleProblem::Kind::Direction, serial,
                                       "block " + std::to_string(serial) + " (" + name + "): " + *problem});
    }
    report.figures = tally.Figures();

    // One collision named per block: the first other block it stands in, or that stands in it.
    for (size_t j = 1; j < placed.size(); ++j) {
        if (!placed[j].def) continue;
        for (size_t i = 0; i < j; ++i) {
            // Both directions are needed: a small block's centre can lie inside a large one whose
            // own centre is outside the small one.
            if (!placed[i].def || !(vehicle_overlap::InsideAny(placed[j].centre, placed[i].colliders) ||
                                    vehicle_overlap::InsideAny(placed[i].centre, placed[j].colliders)))
                continue;
            report.problems.push_back({VehicleProblem::Kind::Collision, report.blocks[j].serialNumber,
                                       "block " + std::to_string(report.blocks[j].serialNumber) + " (" +
                                           report.blocks[j].name + "): stands in block " +
                                           std::to_string(report.blocks[i].serialNumber) + " (" +
                                           report.blocks[i].name + ")"});
            break;
        }
    }

    // Breadth-first from the cabin over the joins.
    if (placed[0].def) {
        // Holds indices of reached blocks whose neighbours have not been looked at yet.
        std::deque<size_t> open{0};
        report.blocks[0].reached = true;
        while (!open.empty()) {
            size_t at = open.front();
            open.pop_front();
            for (size_t j = 1; j < placed.size(); ++j) {
                // Skipping reached blocks means an index enters the queue at most once, so the
                // loop ends even when joins form a ring. An unknown block is never reached and
                // cannot bridge two others.
                if (report.blocks[j].reached || !placed[j].def) continue;
                if (Joined(placed[at], placed[j])) {
                    // Marked when queued, not when taken out, so another block cannot queue it a
                    // second time.
                    report.blocks[j].reached = true;
                    open.push_back(j);
                }
            }
        }
    }
    // Unknown blocks are left out here, as they already have their own problem.
    for (size_t j = 1; j < placed.size(); ++j)
        if (placed[j].def && !report.blocks[j].reached)
            report.problems.push_back({VehicleProblem::Kind::NotReached, report.blocks[j].serialNumber,
                                       "block " + std::to_string(report.blocks[j].serialNumber) + " (" +
                                           report.blocks[j].name + "): not joined to the cabin"});
    // A mass equal to the capacity passes. Both sums cover known blocks only, so an unknown block
    // changes neither.
    if (report.figures.Overloaded())
        report.problems.push_back(
            {VehicleProblem::Kind::Overload, -1,
             "mass " + std::to_string(report.figures.mass) + " above the carrying capacity"});
    return report;
}

}  // namespace game
