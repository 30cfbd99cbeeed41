/*
 * Checks vehicle records and converts them to and from JSON text. ToJson and FromJson both apply
 * ListsMatch and then PlacementProblem, so a record refused by these in one direction is refused
 * in the other. The loops reach the seven number lists by index through List, in the order of
 * kListKeys. Append grows the names and all seven lists together, which keeps index i on the same
 * block throughout.
 */
#include "game/core/save_arr_vehicle.h"

#include <algorithm>
#include <cmath>

#include "game/core/json_depth.h"
#include "game/core/json_float.h"

namespace {
// The order must match List below, and the coordinates must stay at 0 to 2, where PlacementProblem
// looks for them.
constexpr const char* kListKeys[] = {"posX", "posY", "posZ", "rotX", "rotY", "rotZ", "rotW"};

std::vector<float>* List(SaveArrVehicle& r, int i) {
    std::vector<float>* lists[] = {&r.posX, &r.posY, &r.posZ, &r.rotX, &r.rotY, &r.rotZ, &r.rotW};
    return lists[i];
}
const std::vector<float>* List(const SaveArrVehicle& r, int i) {
    // The cast only reuses the lookup above; the caller gets a const pointer back.
    return List(const_cast<SaveArrVehicle&>(r), i);
}
}  // namespace

bool SaveArrVehicle::ListsMatch() const {
    size_t n = nameBlock.size();
    for (int i = 0; i < 7; ++i)
        if (List(*this, i)->size() != n) return false;
    return true;
}

// Leaves totalBlock alone, so the caller has to set it to suit a file or a string record.
void SaveArrVehicle::Append(std::string name, engine::Vector3 position, engine::Quaternion rotation) {
    nameBlock.push_back(std::move(name));
    posX.push_back(position.x);
    posY.push_back(position.y);
    posZ.push_back(position.z);
    rotX.push_back(rotation.x);
    rotY.push_back(rotation.y);
    rotZ.push_back(rotation.z);
    rotW.push_back(rotation.w);
}

size_t SaveArrVehicle::EntriesToCreate(bool fromString) const {
    // Widened first, so that subtracting 1 from INT32_MIN cannot overflow. A file record with
    // totalBlock 5 wants 4 entries; if its shortest list holds 3, the result is 3.
    int64_t wanted = fromString ? int64_t{totalBlock} : int64_t{totalBlock} - 1;
    size_t available = nameBlock.size();
    for (int i = 0; i < 7; ++i) available = std::min(available, List(*this, i)->size());
    // Must come before the cast to size_t, which would turn a negative count into a huge one.
    if (wanted <= 0) return 0;
    return std::min(static_cast<size_t>(wanted), available);
}

std::optional<std::string> SaveArrVehicle::PlacementProblem() const {
    if (EntryCount() > kMaxEntries) return "more than " + std::to_string(kMaxEntries) + " entries";
    // The shortest list bounds the loop, so unequal lists are never indexed past their end.
    const size_t count = std::min({posX.size(), posY.size(), posZ.size(), rotX.size(), rotY.size(),
                                   rotZ.size(), rotW.size(), EntryCount()});
    for (size_t i = 0; i < count; ++i) {
        auto entry = [i] { return "entry " + std::to_string(i) + ": "; };
        for (int k = 0; k < 3; ++k) {
            const float v = (*List(*this, k))[i];
            // Tested before the limit, because a NaN compares false with it and would pass.
            if (!std::isfinite(v)) return entry() + kListKeys[k] + " is not finite";
            if (std::fabs(v) > kMaxCoordinate)
                return entry() + kListKeys[k] + " " + JsonFloatText(v) + " beyond " +
                       std::to_string(static_cast<int>(kMaxCoordinate)) + " units";
        }
        // In floats, as assembly normalises it: a length that overflows has no direction either.
        const float x = rotX[i], y = rotY[i], z = rotZ[i], w = rotW[i];
        // A finite component can still fail: 1e20 squared exceeds the float range, so the length
        // becomes infinite.
        const float length = std::sqrt(x * x + y * y + z * z + w * w);
        if (!std::isfinite(length)) return entry() + "rotation whose length is not finite";
        if (length < kMinRotationLength) return entry() + "rotation of zero length";
    }
    return std::nullopt;
}

float SaveArrVehicle::Round2(float value) {
    // 0.125 is exact in binary and so a true half: it goes to 0.12, while 0.375 goes to 0.38.
    double rounded = engine::math::RoundHalfEven(static_cast<double>(value), 2);
    return static_cast<float>(rounded) + 0.0f;  // + 0 turns -0 into 0
}

ReadResult<std::string> SaveArrVehicle::ToJson() const {
    using Result = ReadResult<std::string>;
    if (!ListsMatch()) return Result::Fail("lists of unequal length");
    if (auto problem = PlacementProblem()) return Result::Fail(*problem);
    FloatJson doc = FloatJson::object();
    doc["totalBlock"] = totalBlock;
    // Set before the loop, so a record without names still writes an empty list under this key.
    doc["nameBlock"] = FloatJson::array();
    for (const std::string& n : nameBlock) doc["nameBlock"].push_back(n);
    for (int i = 0; i < 7; ++i) {
        FloatJson list = FloatJson::array();
        for (float v : *List(*this, i)) {
            if (!std::isfinite(v))
                return Result::Fail(std::string(kListKeys[i]) + ": a number that is not finite");
            list.push_back(v);
        }
        doc[kListKeys[i]] = std::move(list);
    }
    try {
        std::string text = doc.dump();
        // The size is known only once the text is built; the limit is the one FromJson applies.
        if (text.size() > kMaxTextBytes)
            return Result::Fail("text of " + std::to_string(text.size()) + " bytes, above the limit");
        return Result::Ok(std::move(text));
    } catch (const FloatJson::exception& e) {  // a name that is not UTF-8
        return Result::Fail(std::string("cannot be written: ") + e.what());
    }
}

ReadResult<SaveArrVehicle> SaveArrVehicle::FromJson(std::string_view text) {
    using Result = ReadResult<SaveArrVehicle>;
    if (text.size() > kMaxTextBytes)
        return Result::Fail("text of " + std::to_string(text.size()) + " bytes, above the limit");
    // Size and depth are both checked before the parser sees the text.
    if (JsonNestingDepth(text) > kMaxJsonDepth)
        return Result::Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    FloatJson doc;
    try {
        doc = FloatJson::parse(text.begin(), text.end());
    } catch (const FloatJson::out_of_range&) {
        // Has to precede the handler below, whose base type would also catch this one.
        return Result::Fail("a number out of the float range");
    } catch (const FloatJson::exception& e) {
        return Result::Fail(std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) return Result::Fail("not a JSON object");

    SaveArrVehicle r;
    if (auto it = doc.find("totalBlock"); it != doc.end()) {
        // A number written as 5.0 is refused too, since the parser holds it as a float.
        if (!it->is_number_integer()) return Result::Fail("totalBlock: not a whole number");
        int64_t v = it->get<int64_t>();
        // An unsigned number above the int64 range would wrap: 18446744073709551615 would become
        // -1 and pass the range test. Any value above INT32_MAX is therefore replaced by one that
        // fails it.
        if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t{INT32_MAX}) v = int64_t{INT32_MAX} + 1;
        if (v < INT32_MIN || v > INT32_MAX) return Result::Fail("totalBlock: out of range");
        r.totalBlock = static_cast<int32_t>(v);
    }
    if (auto it = doc.find("nameBlock"); it != doc.end()) {
        if (!it->is_array()) return Result::Fail("nameBlock: not a list");
        // Checked before any name is copied.
        if (it->size() > kMaxEntries)
            return Result::Fail("nameBlock: more than " + std::to_string(kMaxEntries) + " entries");
        for (const FloatJson& n : *it) {
            if (!n.is_string()) return Result::Fail("nameBlock: an entry that is not a text");
            r.nameBlock.push_back(n.get<std::string>());
        }
    }
    for (int i = 0; i < 7; ++i) {
        auto it = doc.find(kListKeys[i]);
        // A missing list stays empty, so ListsMatch below accepts it only if all the others are
        // empty as well.
        if (it == doc.end()) continue;
        std::string key = kListKeys[i];
        if (!it->is_array()) return Result::Fail(key + ": not a list");
        if (it->size() > kMaxEntries)
            return Result::Fail(key + ": more than " + std::to_string(kMaxEntries) + " entries");
        for (const FloatJson& v : *it) {
            if (!v.is_number()) return Result::Fail(key + ": an entry that is not a number");
            float f = v.get<float>();
            if (!std::isfinite(f)) return Result::Fail(key + ": a number that is not finite");
            List(r, i)->push_back(f);
        }
    }
    if (!r.ListsMatch()) return Result::Fail("lists of unequal length");
    if (auto problem = r.PlacementProblem()) return Result::Fail(*problem);
    return Result::Ok(std::move(r));
}
