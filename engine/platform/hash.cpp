#include "engine/platform/hash.h"

#include <openssl/evp.h>

#include <array>

namespace engine {
namespace {
// Fetched once: the implicit fetch inside EVP_Digest costs more than hashing a short key.
const EVP_MD* Sha256() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return md != nullptr ? md : EVP_sha256();
}
}  // namespace

std::string Sha256Hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, Sha256(), nullptr) != 1) {
        length = 0;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(static_cast<size_t>(length) * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace engine
