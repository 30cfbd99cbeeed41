/*
 * Splits http(s) addresses into normalised parts, resolves redirect targets and encodes form
 * fields. Parse lowercases scheme and host, fills in the default port and drops the fragment,
 * which lets SameOrigin compare the parts directly. Resolve hands absolute targets back to Parse
 * and otherwise changes only the target of a copy.
 */
#include "engine/net/http_url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {
std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool HostCharsOk(const std::string& host) {
    if (host.empty()) return false;
    return std::all_of(host.begin(), host.end(), [](unsigned char c) {
        // Colons and brackets are allowed for IPv6 literals. This checks characters only, not the
        // structure of the name.
        return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
    });
}
}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(const std::string& text) {
    auto sep = text.find("://");
    if (sep == std::string::npos) return std::nullopt;
    HttpUrl url;
    url.scheme = Lower(text.substr(0, sep));
    if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
    auto rest = text.substr(sep + 3);
    // The authority ends at the first of these, since a query or fragment may follow the host
    // without a slash.
    auto slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) url.target = rest.substr(slash);
    if (auto hash = url.target.find('#'); hash != std::string::npos) url.target.resize(hash);
    // A target of "?x=1#top" has lost its fragment by now and becomes "/?x=1". Resolve relies on
    // the leading slash.
    if (url.target.empty() || url.target[0] != '/') url.target = "/" + url.target;
    if (authority.find('@') != std::string::npos) return std::nullopt;  // no credentials in addresses
    url.port = url.scheme == "https" ? 443 : 80;
    auto colon = authority.rfind(':');
    auto bracket = authority.rfind(']');
    // A colon inside brackets belongs to an IPv6 host; only one after the closing bracket starts a
    // port.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        auto portText = authority.substr(colon + 1);
        int port = 0;
        auto [p, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The whole text must be a number from 1 to 65535, so "80x", "0" and an empty port are
        // refused.
        if (ec != std::errc() || p != portText.data() + portText.size() || port <= 0 || port > 65535)
            return std::nullopt;
        url.port = port;
        authority.resize(colon);
    }
    url.host = Lower(authority);
    if (!HostCharsOk(url.host)) return std::nullopt;
    return url;
}

std::optional<HttpUrl> HttpUrl::Resolve(const std::string& location) const {
    if (location.find("://") != std::string::npos) return Parse(location);
    // Must be tested before the single slash below, which would take the host for a path.
    if (location.rfind("//", 0) == 0) return Parse(scheme + ":" + location);
    HttpUrl next = *this;
    if (!location.empty() && location[0] == '/') {
        next.target = location;
    } else {
        // The query goes first, as a slash inside it would be mistaken for a path separator.
        // Target "/a/b?q=1/2" with location "c" gives "/a/" + "c".
        auto path = target.substr(0, target.find('?'));
        next.target = path.substr(0, path.rfind('/') + 1) + location;
    }
    // A fragment stays with the client, as in Parse: it is never part of a request.
    if (auto hash = next.target.find('#'); hash != std::string::npos) next.target.resize(hash);
    return next;
}

// The port is written even when it is the default.
std::string HttpUrl::Origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

bool HttpUrl::SameOrigin(const HttpUrl& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
}

std::string FormEncode(const FormFields& fields) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](const std::string& s, std::string& out) {
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                // Each byte is encoded by itself, high half first: '&' is 0x26 and becomes "%26".
                // Multi-byte characters therefore yield several escapes.
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Testing out is enough to find the first field, because even an empty name and value
        // leave "=" behind.
        if (!out.empty()) out += '&';
        encode(name, out);
        out += '=';
        encode(value, out);
    }
    return out;
}

}  // namespace engine
