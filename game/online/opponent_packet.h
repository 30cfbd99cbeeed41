#pragma once
// One packet of the opponent service's wire format: little-endian numbers, texts as an int32
// byte count and the bytes. Reads never throw: a failed read returns nothing, leaves the read
// position where it was and keeps the reason (error()) for the caller to log.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace game::opponents {

class Packet {
public:
    Packet() = default;
    explicit Packet(int32_t id) { WriteInt(id); }  // the identifier goes first
    explicit Packet(std::span<const uint8_t> data) { SetBytes(data); }

    void SetBytes(std::span<const uint8_t> data);

    void WriteByte(uint8_t value);
    void WriteBytes(std::span<const uint8_t> value);  // no count in front
    void WriteShort(int16_t value);
    void WriteInt(int32_t value);
    void WriteLong(int64_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteString(std::string_view value);
    void WriteVector3(engine::Vector3 value);
    void WriteQuaternion(engine::Quaternion value);  // x, y, z, w
    void InsertInt(int32_t value);                   // at the front
    void WriteLength();                              // the byte count at the front; last before sending

    std::optional<uint8_t> ReadByte(bool moveReadPos = true);
    std::optional<std::vector<uint8_t>> ReadBytes(int32_t length, bool moveReadPos = true);
    std::optional<int16_t> ReadShort(bool moveReadPos = true);
    std::optional<int32_t> ReadInt(bool moveReadPos = true);
    std::optional<int64_t> ReadLong(bool moveReadPos = true);
    std::optional<float> ReadFloat(bool moveReadPos = true);
    std::optional<bool> ReadBool(bool moveReadPos = true);
    std::optional<std::string> ReadString(bool moveReadPos = true);
    std::optional<engine::Vector3> ReadVector3(bool moveReadPos = true);
    std::optional<engine::Quaternion> ReadQuaternion(bool moveReadPos = true);

    const std::vector<uint8_t>& ToArray() const { return buffer_; }
    int32_t Length() const { return static_cast<int32_t>(buffer_.size()); }
    int32_t UnreadLength() const { return Length() - readPos_; }
    int32_t readPos() const { return readPos_; }
    // true: empties the packet; false: steps back over the length field just read.
    void Reset(bool shouldReset = true);
    void Dispose();
    bool disposed() const { return disposed_; }

    // The last failed read's text, e.g. "Could not read value of type 'int'!".
    const std::string& error() const { return error_; }

private:
    // The next count bytes, or null (with the type's error text) when fewer are left.
    const uint8_t* Take(size_t count, bool moveReadPos, const char* type);
    template <class T>
    std::optional<T> ReadLittleEndian(bool moveReadPos, const char* type);

    std::vector<uint8_t> buffer_;
    int32_t readPos_ = 0;
    bool disposed_ = false;
    std::string error_;
};

}  // namespace game::opponents
