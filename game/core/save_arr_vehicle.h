#pragma once
// The vehicle record: asset names and local placements of every block but the cabin, as
// parallel lists. Its JSON form is the vehicle file; VehicleString holds its one-line form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "game/core/read_result.h"

struct SaveArrVehicle {
    // The most blocks besides the cabin that the writer, the readers and the garage allow.
    static constexpr size_t kMaxEntries = 500;
    static constexpr size_t kMaxTextBytes = 1 << 20;
    static constexpr size_t kMaxJsonDepth = 64;
    // Units from the vehicle root; beyond it the physics of the assembled body breaks down.
    static constexpr float kMaxCoordinate = 10000.0f;
    // A rotation shorter than this has no direction to normalise to.
    static constexpr float kMinRotationLength = 1e-6f;

    // File: blocks including the cabin (entries + 1). From a vehicle string: entries.
    int32_t totalBlock = 0;
    std::vector<std::string> nameBlock;
    std::vector<float> posX, posY, posZ;
    std::vector<float> rotX, rotY, rotZ, rotW;

    size_t EntryCount() const { return nameBlock.size(); }
    bool ListsMatch() const;
    void Append(std::string name, engine::Vector3 position, engine::Quaternion rotation);
    engine::Vector3 Position(size_t i) const { return {posX[i], posY[i], posZ[i]}; }
    // As stored: components x, y, z, w, not normalised.
    engine::Quaternion Rotation(size_t i) const {
        return engine::Quaternion(rotW[i], rotX[i], rotY[i], rotZ[i]);
    }

    // Entries assembly creates: totalBlock - 1 for a file record (its count holds the cabin),
    // totalBlock for a string record; never below 0 nor beyond the lists.
    size_t EntriesToCreate(bool fromString) const;

    // The rounding the vehicle root applies before writing: widen to double, two decimals,
    // halves to even, back to the nearest float; a negative zero becomes 0.
    static float Round2(float value);

    // Why the entries cannot be stored or built, or nothing: more than kMaxEntries of them, a
    // coordinate beyond kMaxCoordinate, or a rotation that is not finite or has no length
    // (lengths other than 1 are fine: assembly normalises them).
    std::optional<std::string> PlacementProblem() const;

    // Vehicle file text: keys in declaration order, floats in shortest exact form. Refuses
    // what FromJson would (unequal lists, a non-finite number, a PlacementProblem, a text above
    // kMaxTextBytes), so a record written with success always reads back.
    ReadResult<std::string> ToJson() const;
    // Reads a vehicle file: any JSON number, missing keys keep their defaults. Refuses text
    // that is not a JSON object, lists of unequal length, wrong types, non-finite numbers,
    // a PlacementProblem, a text above kMaxTextBytes or nested deeper than kMaxJsonDepth.
    // Names are checked later, against the catalogue.
    static ReadResult<SaveArrVehicle> FromJson(std::string_view text);
};
