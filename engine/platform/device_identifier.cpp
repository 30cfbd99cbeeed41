/*
 * Gives the device a lasting identifier by reading it from a file in the data folder or drawing a
 * random one and storing it there. A stored value is used only if it passes IsWellFormed, so a
 * damaged file leads to a new identifier.
 */
#include "engine/platform/device_identifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "engine/core/log.h"

namespace engine {
namespace {
std::string Draw() {
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < 32) {
        uint32_t bits = source();
        // Each 32-bit draw yields eight digits, lowest four bits first, so four draws fill the
        // identifier.
        for (int i = 0; i < 8 && id.size() < 32; ++i, bits >>= 4) id += kHex[bits & 0xF];
    }
    return id;
}

// Temporary file, fsync, rename: a crash never leaves half an identifier behind.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text) {
    // The temporary file sits in the same folder because a rename cannot cross file systems.
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The call stands before ok so that it runs even after an earlier failure; otherwise the
    // descriptor could stay open at the close below.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
}  // namespace

bool DeviceIdentifier::IsWellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DeviceIdentifier::LoadOrCreate(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / kFileName;
    {
        std::ifstream in(path);
        std::string kept;
        // getline drops the newline that was written after the identifier.
        if (in && std::getline(in, kept) && IsWellFormed(kept)) return kept;
    }
    const std::string id = Draw();
    if (!WriteAtomically(path, id + "\n")) {
        Log::Warning("Platform: device identifier could not be kept; using one for this run (" +
                     path.string() + ")");
    }
    return id;
}

}  // namespace engine
