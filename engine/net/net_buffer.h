#pragma once
// Little-endian byte writer and a bounded reader for the real-time battle messages. The
// reader never reads past its end: a short or oversized field marks it failed and every
// later read returns a zero value, so a handler can read all its fields and check once.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class NetWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void U64(uint64_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    // A 32-bit length, then the bytes.
    void String(const std::string& v);
    void Bytes(std::span<const uint8_t> v);  // raw, no length
    void Blob(std::span<const uint8_t> v);   // 32-bit length, then the bytes

    void Write(int32_t v) { I32(v); }
    void Write(float v) { F32(v); }
    void Write(const std::string& v) { String(v); }
    void Write(const Vector3& v);
    void Write(const Quaternion& v);  // x, y, z, w

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

class NetReader {
public:
    // Longest text a reader accepts unless told otherwise.
    static constexpr size_t kDefaultMaxString = 64 * 1024;

    explicit NetReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    uint64_t U64();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();  // any bit pattern, NaN included: callers check what they need
    std::string String(size_t maxBytes = kDefaultMaxString);
    std::span<const uint8_t> Blob(size_t maxBytes);
    std::span<const uint8_t> Rest();  // everything left

    void Read(int32_t& v) { v = I32(); }
    void Read(float& v) { v = F32(); }
    void Read(std::string& v) { v = String(); }
    void Read(Vector3& v);
    void Read(Quaternion& v);

    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    size_t left() const { return bytes_.size() - at_; }
    // Marks the reader failed (a value out of its allowed range).
    void Fail() { failed_ = true; }

private:
    bool Take(size_t n);
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace engine
