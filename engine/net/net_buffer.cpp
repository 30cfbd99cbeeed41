/*
 * Turns numbers, text and vectors into little-endian bytes and back. The writer's larger types are
 * built from U8 and raw appends, while the reader's pass through Take, which checks the bytes left
 * before at_ moves. Writer and reader must agree on field order, since the bytes carry no type
 * marks.
 */
#include "engine/net/net_buffer.h"

#include <bit>
#include <cstring>

namespace engine {

void NetWriter::U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
}

// Lowest byte first whatever the host's order: 0x01020304 is stored as 04 03 02 01.
void NetWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
}

void NetWriter::U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
}

void NetWriter::F32(float v) {
    U32(std::bit_cast<uint32_t>(v));
}

void NetWriter::String(const std::string& v) {
    U32(static_cast<uint32_t>(v.size()));
    bytes_.insert(bytes_.end(), v.begin(), v.end());
}

void NetWriter::Bytes(std::span<const uint8_t> v) {
    bytes_.insert(bytes_.end(), v.begin(), v.end());
}

void NetWriter::Blob(std::span<const uint8_t> v) {
    U32(static_cast<uint32_t>(v.size()));
    Bytes(v);
}

void NetWriter::Write(const Vector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
}

void NetWriter::Write(const Quaternion& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
    F32(v.w);
}

// Only checks; the caller advances at_. Since at_ never passes the end, the subtraction cannot
// wrap, whereas at_ + n could for a huge n.
bool NetReader::Take(size_t n) {
    if (failed_ || bytes_.size() - at_ < n) {
        failed_ = true;
        return false;
    }
    return true;
}

uint8_t NetReader::U8() {
    if (!Take(1)) return 0;
    return bytes_[at_++];
}

uint16_t NetReader::U16() {
    if (!Take(2)) return 0;
    uint16_t v = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return v;
}

uint32_t NetReader::U32() {
    if (!Take(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return v;
}

uint64_t NetReader::U64() {
    if (!Take(8)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 8;
    return v;
}

float NetReader::F32() {
    return std::bit_cast<float>(U32());
}

// Copies the bytes, so the text outlives the buffer, unlike the view Blob returns.
std::string NetReader::String(size_t maxBytes) {
    std::span<const uint8_t> b = Blob(maxBytes);
    return std::string(b.begin(), b.end());
}

// Returns a view into the buffer given to the reader, valid only while that buffer lives. An empty
// result may be a real zero length, so failed() tells the two apart.
std::span<const uint8_t> NetReader::Blob(size_t maxBytes) {
    const uint32_t n = U32();
    if (failed_) return {};
    if (n > maxBytes || !Take(n)) {
        failed_ = true;
        return {};
    }
    std::span<const uint8_t> out = bytes_.subspan(at_, n);
    at_ += n;
    return out;
}

// Moves to the end, so atEnd() holds afterwards.
std::span<const uint8_t> NetReader::Rest() {
    if (failed_) return {};
    std::span<const uint8_t> out = bytes_.subspan(at_);
    at_ = bytes_.size();
    return out;
}

void NetReader::Read(Vector3& v) {
    v.x = F32();
    v.y = F32();
    v.z = F32();
}

void NetReader::Read(Quaternion& v) {
    v.x = F32();
    v.y = F32();
    v.z = F32();
    v.w = F32();
}

}  // namespace engine
