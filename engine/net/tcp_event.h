#pragma once
// What the TCP client's I/O thread hands to the main thread.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TcpEvent {
    enum class Kind { Connected, ConnectFailed, Packet, SendFailed, Disconnected };
    Kind kind = Kind::Packet;
    std::vector<uint8_t> packet;  // Packet: the frame's body without its length
    std::string error;            // ConnectFailed, SendFailed, Disconnected: why
};

}  // namespace engine
