#pragma once
// Cuts a byte stream into frames: an int32 little-endian length (the bytes that follow it),
// then that many bytes. A length of 0 or less throws away everything buffered; a length
// above the bound is a protocol error, after which the stream cannot be trusted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PacketFramer {
public:
    explicit PacketFramer(size_t maxPacketSize) : maxPacketSize_(maxPacketSize) {}

    // Appends bytes and adds every completed frame's body (without its length) to out, in order.
    // Returns false with error set when a frame is too long.
    bool Feed(const uint8_t* data, size_t size, std::vector<std::vector<uint8_t>>& out, std::string& error);

    size_t buffered() const { return buffer_.size() - readPos_; }
    void Clear();

private:
    size_t maxPacketSize_;
    std::vector<uint8_t> buffer_;
    size_t readPos_ = 0;
};

}  // namespace engine
