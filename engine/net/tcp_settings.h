#pragma once
#include <cstddef>

namespace engine {

struct TcpSettings {
    double connectTimeout = 10;       // seconds, name resolution included
    size_t readBufferSize = 4096;     // bytes per read
    size_t maxPacketSize = 1u << 20;  // longer frames close the connection
};

}  // namespace engine
