#pragma once
// An uploaded vehicle string read as the game reads one, against the block catalogue, and its
// strength worked out with the game's own figures.
#include <cstdint>
#include <string>
#include <string_view>

namespace servers {

struct UploadVerdict {
    bool ok = false;
    int32_t strength = 0;
    std::string reason;  // why it was refused
};

UploadVerdict CheckUploadedVehicle(std::string_view vehicleString);

}  // namespace servers
