/*
 * Encodes and decodes packets in one growing byte buffer. Writes append to the end, except
 * InsertInt, which puts a number at the front; reads go through Take, which checks the bounds
 * against readPos_ and hands out a pointer into the buffer. The composite reads remember their
 * starting position and return to it on failure, so a caller can try again from the same place.
 */
#include "game/online/opponent_packet.h"

#include <bit>
#include <cstring>

namespace game::opponents {

namespace {
// Shifts an unsigned copy, so negative values give their two's complement bytes and the result
// does not depend on the machine's byte order. The int32 300 (0x12C) becomes 2C 01 00 00.
template <class T>
void AppendLittleEndian(std::vector<uint8_t>& out, T value) {
    using U = std::make_unsigned_t<T>;
    U bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

std::string ErrorText(const char* type) {
    return std::string("Could not read value of type '") + type + "'!";
}
}  // namespace

// Appends to what is already there and leaves the read position alone, so bytes that arrive in
// pieces can be added one after another.
void Packet::SetBytes(std::span<const uint8_t> data) {
    WriteBytes(data);
}

void Packet::WriteByte(uint8_t value) {
    buffer_.push_back(value);
}
void Packet::WriteBytes(std::span<const uint8_t> value) {
    buffer_.insert(buffer_.end(), value.begin(), value.end());
}
void Packet::WriteShort(int16_t value) {
    AppendLittleEndian(buffer_, value);
}
void Packet::WriteInt(int32_t value) {
    AppendLittleEndian(buffer_, value);
}
void Packet::WriteLong(int64_t value) {
    AppendLittleEndian(buffer_, value);
}
void Packet::WriteFloat(float value) {
    AppendLittleEndian(buffer_, std::bit_cast<int32_t>(value));
}
void Packet::WriteBool(bool value) {
    buffer_.push_back(value ? 1 : 0);
}
// The count is in bytes, not characters: "abc" takes 4 + 3 = 7 bytes, and a two-byte UTF-8 letter
// counts as 2.
void Packet::WriteString(std::string_view value) {
    WriteInt(static_cast<int32_t>(value.size()));
    buffer_.insert(buffer_.end(), value.begin(), value.end());
}
void Packet::WriteVector3(engine::Vector3 value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}
void Packet::WriteQuaternion(engine::Quaternion value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
    WriteFloat(value.w);
}

void Packet::InsertInt(int32_t value) {
    std::vector<uint8_t> front;
    AppendLittleEndian(front, value);
    buffer_.insert(buffer_.begin(), front.begin(), front.end());
}
void Packet::WriteLength() {
    // Length() is evaluated before the insertion, so the number does not include its own four
    // bytes.
    InsertInt(Length());
}

// The pointer leads into buffer_ and is good only until the buffer next changes, so callers copy
// from it at once. On failure the position stays put.
const uint8_t* Packet::Take(size_t count, bool moveReadPos, const char* type) {
    if (static_cast<size_t>(UnreadLength()) < count || readPos_ < 0) {
        error_ = ErrorText(type);
        return nullptr;
    }
    const uint8_t* at = buffer_.data() + readPos_;
    if (moveReadPos) readPos_ += static_cast<int32_t>(count);
    return at;
}

template <class T>
std::optional<T> Packet::ReadLittleEndian(bool moveReadPos, const char* type) {
    const uint8_t* p = Take(sizeof(T), moveReadPos, type);
    if (!p) return std::nullopt;
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return static_cast<T>(bits);
}

std::optional<uint8_t> Packet::ReadByte(bool moveReadPos) {
    const uint8_t* p = Take(1, moveReadPos, "byte");
    if (!p) return std::nullopt;
    return *p;
}
std::optional<std::vector<uint8_t>> Packet::ReadBytes(int32_t length, bool moveReadPos) {
    // Checked before the cast to size_t, which would turn a negative length into a huge one.
    if (length < 0) {
        error_ = ErrorText("byte[]");
        return std::nullopt;
    }
    const uint8_t* p = Take(static_cast<size_t>(length), moveReadPos, "byte[]");
    if (!p) return std::nullopt;
    return std::vector<uint8_t>(p, p + length);
}
std::optional<int16_t> Packet::ReadShort(bool moveReadPos) {
    return ReadLittleEndian<int16_t>(moveReadPos, "short");
}
std::optional<int32_t> Packet::ReadInt(bool moveReadPos) {
    return ReadLittleEndian<int32_t>(moveReadPos, "int");
}
std::optional<int64_t> Packet::ReadLong(bool moveReadPos) {
    return ReadLittleEndian<int64_t>(moveReadPos, "long");
}
std::optional<float> Packet::ReadFloat(bool moveReadPos) {
    auto bits = ReadLittleEndian<int32_t>(moveReadPos, "float");
    if (!bits) return std::nullopt;
    return std::bit_cast<float>(*bits);
}
std::optional<bool> Packet::ReadBool(bool moveReadPos) {
    const uint8_t* p = Take(1, moveReadPos, "bool");
    if (!p) return std::nullopt;
    return *p != 0;
}
std::optional<std::string> Packet::ReadString(bool moveReadPos) {
    const int32_t start = readPos_;
    // Always advances, even for a peek, because the text starts after the count; the saved start
    // puts the position back afterwards. A negative count is refused, and a count of 0 gives an
    // empty text.
    auto count = ReadLittleEndian<int32_t>(true, "string");
    const uint8_t* p = count && *count >= 0 ? Take(static_cast<size_t>(*count), true, "string") : nullptr;
    if (!p) {
        readPos_ = start;
        error_ = ErrorText("string");
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(p), static_cast<size_t>(*count));
    if (!moveReadPos) readPos_ = start;
    return text;
}
std::optional<engine::Vector3> Packet::ReadVector3(bool moveReadPos) {
    const int32_t start = readPos_;
    auto x = ReadFloat(), y = ReadFloat(), z = ReadFloat();
    // Testing z is enough: a failed float does not move the position, so if x or y runs short, the
    // reads after it run short too.
    if (!moveReadPos || !z) readPos_ = start;
    if (!z) return std::nullopt;
    return engine::Vector3(*x, *y, *z);
}
std::optional<engine::Quaternion> Packet::ReadQuaternion(bool moveReadPos) {
    const int32_t start = readPos_;
    auto x = ReadFloat(), y = ReadFloat(), z = ReadFloat(), w = ReadFloat();
    if (!moveReadPos || !w) readPos_ = start;
    if (!w) return std::nullopt;
    // The wire order is x, y, z, w, but the constructor is given w first.
    return engine::Quaternion(*w, *x, *y, *z);
}

void Packet::Reset(bool shouldReset) {
    if (shouldReset) {
        buffer_.clear();
        readPos_ = 0;
    } else {
        // Four bytes are the size of the int32 length, so the same length can be read again once
        // more data is there; the position never drops below 0.
        readPos_ = readPos_ >= 4 ? readPos_ - 4 : 0;
    }
}

// A second call does nothing. Afterwards the length is 0, so any read of one byte or more returns
// nothing.
void Packet::Dispose() {
    if (disposed_) return;
    buffer_.clear();
    buffer_.shrink_to_fit();
    readPos_ = 0;
    disposed_ = true;
}

}  // namespace game::opponents
