#pragma once
// SHA-256 for callers that must not see the crypto library.
#include <string>
#include <string_view>

namespace engine {

// Digest of the bytes of `data` as 64 upper-case hexadecimal digits, in digest order.
std::string Sha256Hex(std::string_view data);

}  // namespace engine
