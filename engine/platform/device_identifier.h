#pragma once
// The device's identifier: 32 lower-case hex digits drawn once and kept in the data folder.
#include <filesystem>
#include <string>

namespace engine {

class DeviceIdentifier {
public:
    static constexpr const char* kFileName = "device_id";
    // Reads the kept identifier, or draws and keeps a new one when it is missing or malformed.
    // When the folder cannot be written the new identifier still serves this run.
    static std::string LoadOrCreate(const std::filesystem::path& dataDir);
    static bool IsWellFormed(const std::string& id);
};

}  // namespace engine
