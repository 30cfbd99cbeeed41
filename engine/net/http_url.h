#pragma once
// Absolute http(s) addresses split into their parts, redirect targets resolved against them,
// and form-field encoding.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpUrl {
    std::string scheme;  // "http" or "https"
    std::string host;
    int port = 0;
    std::string target = "/";  // path with query; never a fragment, space or control byte

    // None when the address is not http(s), has credentials, a bad port or a bad target.
    static std::optional<HttpUrl> Parse(const std::string& text);
    // Location header of a redirect: absolute, host-relative, path-relative or query-only.
    std::optional<HttpUrl> Resolve(const std::string& location) const;
    std::string Origin() const;  // scheme://host:port
    bool SameOrigin(const HttpUrl& other) const;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded
std::string FormEncode(const FormFields& fields);

}  // namespace engine
