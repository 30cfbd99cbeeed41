/*
 * Turns chunks of bytes of arbitrary size into whole frames. Feed appends to one buffer, moves a
 * read offset past each complete frame, and erases the consumed front once at the end, so a frame
 * split over several calls continues where it stopped.
 */
#include "engine/net/packet_framer.h"

namespace engine {

void PacketFramer::Clear() {
    buffer_.clear();
    readPos_ = 0;
}

bool PacketFramer::Feed(const uint8_t* data, size_t size, std::vector<std::vector<uint8_t>>& out,
                        std::string& error) {
    buffer_.insert(buffer_.end(), data, data + size);
    for (;;) {
        if (buffered() < 4) break;
        const uint8_t* p = buffer_.data() + readPos_;
        int32_t length =
            static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
        // A prefix with its top bit set reads as negative and lands here, not at the limit check.
        // Frames already cut in this call stay in out.
        if (length <= 0) {
            Clear();
            return true;
        }
        if (static_cast<size_t>(length) > maxPacketSize_) {
            error = "packet of " + std::to_string(length) + " bytes exceeds the limit of " +
                    std::to_string(maxPacketSize_);
            Clear();
            return false;
        }
        // With 10 bytes buffered and a length of 8, 6 < 8 stops the loop with the prefix still
        // unread. The subtraction cannot wrap, as 4 bytes are known to be there.
        if (buffered() - 4 < static_cast<size_t>(length)) break;  // the rest comes with a later read
        out.emplace_back(p + 4, p + 4 + length);
        readPos_ += 4 + static_cast<size_t>(length);
    }
    // Keep only the unfinished tail.
    if (readPos_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(readPos_));
        readPos_ = 0;
    }
    return true;
}

}  // namespace engine
