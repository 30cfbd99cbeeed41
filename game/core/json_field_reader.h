#pragma once
// Typed fields of a JSON document for a reader that refuses the whole file on the first bad
// one: every getter checks the value's type and range, and Fail names the file and the field,
// e.g. "Blocks/Cabina: mesh[0].size[1]: must be above 0".
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/math/math.h"
#include "game/core/block_limits.h"

// Thrown by Fail; the reader's entry point turns it into its refusal.
struct JsonFieldRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonFieldReader {
public:
    using json = nlohmann::json;

    explicit JsonFieldReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& why) const;

    // Refuses a key of `obj` that is not among `keys`.
    void OnlyKeys(const json& obj, const std::string& at, std::initializer_list<const char*> keys) const;
    const json& Object(const json& v, const std::string& at) const;
    const json& Array(const json& v, const std::string& at) const;
    const json* Opt(const json& obj, const char* key) const;
    const json& Req(const json& obj, const std::string& at, const char* key) const;

    // Finite and within the float range.
    float Float(const json& v, const std::string& at) const;
    // Lengths, positions and angles: within ±BlockLimits::kMaxExtent.
    float Extent(const json& v, const std::string& at) const;
    float Positive(const json& v, const std::string& at, int32_t limit = BlockLimits::kMaxExtent) const;
    float AtMost(float value, const std::string& at, int32_t limit) const;
    int32_t AtMost(int32_t value, const std::string& at, int32_t limit) const;
    int32_t Int(const json& v, const std::string& at) const;
    bool Bool(const json& v, const std::string& at) const;
    std::string Text(const json& v, const std::string& at) const;
    engine::Vector3 Vec3(const json& v, const std::string& at) const;
    // Three numbers: Euler degrees (Z, then X, then Y); four: a quaternion x, y, z, w.
    engine::Quaternion Rotation(const json& v, const std::string& at) const;
    char Axis(const json& v, const std::string& at) const;

    static std::string Join(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }

private:
    std::string file_;
};
