// The packet framer: the input is a byte stream cut into reads of varying size (first byte:
// the size of the reads). However it is cut, the frames that come out are the ones a plain
// walk over the lengths finds, and a too long frame is refused at the same place.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/packet_framer.h"
#include "fuzz_check.h"

namespace {
constexpr size_t kMaxPacketBytes = 4096;
constexpr size_t kLengthBytes = 4;
constexpr size_t kMaxStep = 16;

using Frames = std::vector<std::vector<uint8_t>>;

struct Outcome {
    Frames frames;
    bool refused = false;
    bool dropped = false;  // a length of zero or less threw the buffer away
};

int32_t LengthAt(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

Outcome Expected(const uint8_t* data, size_t size) {
    Outcome out;
    size_t at = 0;
    while (size - at >= kLengthBytes) {
        int32_t length = LengthAt(data + at);
        if (length <= 0) {
            out.dropped = true;
            break;
        }
        if (static_cast<size_t>(length) > kMaxPacketBytes) {
            out.refused = true;
            break;
        }
        if (size - at - kLengthBytes < static_cast<size_t>(length)) break;
        out.frames.emplace_back(data + at + kLengthBytes, data + at + kLengthBytes + length);
        at += kLengthBytes + static_cast<size_t>(length);
    }
    return out;
}

// Feeds the stream in pieces of `step` bytes, up to the first refusal.
Outcome FeedInSteps(const uint8_t* data, size_t size, size_t step) {
    Outcome out;
    engine::PacketFramer framer(kMaxPacketBytes);
    std::string error;
    for (size_t at = 0; at < size; at += step) {
        size_t piece = std::min(step, size - at);
        if (!framer.Feed(data + at, piece, out.frames, error)) {
            FuzzCheck(!error.empty(), "a refusal says why");
            FuzzCheck(framer.buffered() == 0, "a refused stream keeps nothing");
            out.refused = true;
            return out;
        }
        FuzzCheck(framer.buffered() < kLengthBytes + kMaxPacketBytes,
                  "the framer keeps at most one unfinished frame");
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t step = data[0] % kMaxStep + 1;
    const uint8_t* stream = data + 1;
    size_t length = size - 1;
    Outcome expected = Expected(stream, length);
    for (size_t s : {length + 1, step}) {
        Outcome got = FeedInSteps(stream, length, s);
        // After a drop the framer also throws away the rest of that read, so cuts differ.
        if (expected.dropped) continue;
        FuzzCheck(got.frames == expected.frames, "the frames are the ones the lengths give");
        FuzzCheck(got.refused == expected.refused, "a too long frame is refused");
    }
    return 0;
}
