#pragma once
#include <cstddef>

namespace engine {

struct TcpSettings {
    double connectTimeout = 10;       // seconds, name resolution included
    size_t readBufferSize = 4096;     // bytes per read
    size_t maxPacketSize = 1u << 20;  // longer frames close the connection
    // Received packets waiting for Poll. Past either bound the I/O thread stops reading until
    // the game takes them, so a stalled main thread costs the peer a full TCP window, not our
    // memory. One read's packets may pass the bounds; a single packet always fits.
    size_t maxQueuedBytes = 8u << 20;  // bodies plus each packet's bookkeeping
    size_t maxQueuedPackets = 1u << 16;
};

}  // namespace engine
