#include "servers/common/server_listing.h"

namespace servers {

namespace {
// Code points of one valid UTF-8 sequence at text[i]; 0 when the bytes are not UTF-8.
size_t Utf8Length(std::string_view text, size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    cp = n == 1 ? b : n == 2 ? b & 0x1f : n == 3 ? b & 0x0f : b & 0x07;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c >> 6) != 0x2) return 0;
        cp = (cp << 6) | (c & 0x3f);
    }
    // Overlong forms, surrogates and values past Unicode are no text.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}
}  // namespace

bool ServerListing::IsListableName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (size_t i = 0; i < name.size();) {
        char32_t cp = 0;
        const size_t n = Utf8Length(name, i, cp);
        if (n == 0) return false;
        if (cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029) return false;
        if (cp == '|' || cp == '~') return false;
        i += n;
    }
    // Spaces alone would show as an empty button, which the list skips.
    return name.find_first_not_of(' ') != std::string_view::npos;
}

bool ServerListing::IsListableHost(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostBytes) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == ':';
        if (!ok) return false;
    }
    return true;
}

}  // namespace servers
