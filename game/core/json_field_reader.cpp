/*
 * Checks JSON values and converts them to plain types. A caller walks down with Object, Array, Req
 * and Opt, and passes along `at`, the path so far, which Join extends for messages. The narrower
 * getters rest on the wider ones: Rotation uses Vec3 and Extent, and Extent uses Float. A failed
 * check leaves through the exception in Fail, so code after it can rely on the value.
 */
#include "game/core/json_field_reader.h"

#include <cmath>
#include <limits>

void JsonFieldReader::Fail(const std::string& field, const std::string& why) const {
    throw JsonFieldRefusal(file_ + ": " + field + ": " + why);
}

void JsonFieldReader::OnlyKeys(const json& obj, const std::string& at,
                               std::initializer_list<const char*> keys) const {
    // Stops at the first unknown key; a misspelt optional field is thus refused, where Opt would
    // just report it absent.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) Fail(Join(at, it.key()), "unknown field");
    }
}

const JsonFieldReader::json& JsonFieldReader::Object(const json& v, const std::string& at) const {
    if (!v.is_object()) Fail(at, "must be an object");
    return v;
}

const JsonFieldReader::json& JsonFieldReader::Array(const json& v, const std::string& at) const {
    if (!v.is_array()) Fail(at, "must be a list");
    return v;
}

// Null means the key is absent; a key with a JSON null gives a non-null pointer. The pointer leads
// into `obj` and is good only while that stays unchanged.
const JsonFieldReader::json* JsonFieldReader::Opt(const json& obj, const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const JsonFieldReader::json& JsonFieldReader::Req(const json& obj, const std::string& at,
                                                  const char* key) const {
    // Only presence is tested here; the type is left to the getter that takes the result.
    auto it = obj.find(key);
    if (it == obj.end()) Fail(Join(at, key), "missing");
    return *it;
}

float JsonFieldReader::Float(const json& v, const std::string& at) const {
    if (!v.is_number()) Fail(at, "must be a number");
    // Read as double and checked before narrowing: 1e39 is finite as a double but beyond the float
    // range.
    double d = v.get<double>();
    if (!std::isfinite(d) || !(std::fabs(d) <= std::numeric_limits<float>::max()))
        Fail(at, "must be a finite number");
    return static_cast<float>(d);
}

float JsonFieldReader::Extent(const json& v, const std::string& at) const {
    float f = Float(v, at);
    if (std::fabs(f) > BlockLimits::kMaxExtent)
        Fail(at, "must be between -" + std::to_string(BlockLimits::kMaxExtent) + " and " +
                     std::to_string(BlockLimits::kMaxExtent));
    return f;
}

float JsonFieldReader::Positive(const json& v, const std::string& at, int32_t limit) const {
    float f = Float(v, at);
    // Tested after narrowing, so a tiny figure such as 1e-60, which becomes 0 as a float, is
    // refused too.
    if (f <= 0.0f) Fail(at, "must be above 0");
    return AtMost(f, at, limit);
}

float JsonFieldReader::AtMost(float value, const std::string& at, int32_t limit) const {
    if (value > static_cast<float>(limit)) Fail(at, "must be at most " + std::to_string(limit));
    return value;
}

// Only the upper end is checked; negative values pass.
int32_t JsonFieldReader::AtMost(int32_t value, const std::string& at, int32_t limit) const {
    if (value > limit) Fail(at, "must be at most " + std::to_string(limit));
    return value;
}

int32_t JsonFieldReader::Int(const json& v, const std::string& at) const {
    // Goes by how the number is stored: 3.0 is a floating-point value and is refused.
    if (!v.is_number_integer()) Fail(at, "must be a whole number");
    // Large unsigned values must be refused before the signed read below: 18446744073709551615
    // would turn into -1 there and pass.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{INT32_MAX}) Fail(at, "out of range");
    auto i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) Fail(at, "out of range");
    return static_cast<int32_t>(i);
}

bool JsonFieldReader::Bool(const json& v, const std::string& at) const {
    if (!v.is_boolean()) Fail(at, "must be true or false");
    return v.get<bool>();
}

std::string JsonFieldReader::Text(const json& v, const std::string& at) const {
    if (!v.is_string()) Fail(at, "must be a text");
    return v.get<std::string>();
}

engine::Vector3 JsonFieldReader::Vec3(const json& v, const std::string& at) const {
    // The size is checked first, because indexing a const JSON array past its end is undefined.
    if (!v.is_array() || v.size() != 3) Fail(at, "must be a list of 3 numbers");
    return {Extent(v[0], at + "[0]"), Extent(v[1], at + "[1]"), Extent(v[2], at + "[2]")};
}

// The number of elements picks the form: 3 for angles, 4 for a quaternion.
engine::Quaternion JsonFieldReader::Rotation(const json& v, const std::string& at) const {
    if (v.is_array() && v.size() == 3) return engine::math::Euler(Vec3(v, at));
    if (v.is_array() && v.size() == 4) {
        // The constructor takes w first while the file lists it last, hence index 3 before 0, 1
        // and 2.
        engine::Quaternion q(Extent(v[3], at + "[3]"), Extent(v[0], at + "[0]"), Extent(v[1], at + "[1]"),
                             Extent(v[2], at + "[2]"));
        // Any other length is accepted and scaled to 1: [0, 0, 0, 2] gives the identity. A length
        // near 0 has no direction to scale, so it is refused.
        float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (len < 1e-4f) Fail(at, "quaternion of zero length");
        return engine::math::Normalize(q);
    }
    // Fail never returns, so this path needs no return value.
    Fail(at, "must be 3 Euler angles or a quaternion x, y, z, w");
}

char JsonFieldReader::Axis(const json& v, const std::string& at) const {
    std::string s = Text(v, at);
    // The match is exact, so "X" and "xy" are refused and the first character is the whole text.
    if (s != "x" && s != "y" && s != "z") Fail(at, "must be \"x\", \"y\" or \"z\"");
    return s[0];
}
