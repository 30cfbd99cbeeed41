// The URL parser: an address that parses, written back as origin and target, parses to the
// same parts; a redirect resolved against it (the input after its first newline) does too.
#include <cstdint>
#include <string>

#include "engine/net/http_url.h"
#include "fuzz_check.h"

namespace {
bool SameUrl(const engine::HttpUrl& a, const engine::HttpUrl& b) {
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port && a.target == b.target;
}

void CheckRoundTrip(const engine::HttpUrl& url) {
    FuzzCheck(url.scheme == "http" || url.scheme == "https", "the scheme is http or https");
    FuzzCheck(url.port > 0 && url.port <= 65535, "the port is in range");
    FuzzCheck(!url.target.empty() && url.target[0] == '/', "the target starts with /");
    auto again = engine::HttpUrl::Parse(url.Origin() + url.target);
    FuzzCheck(again.has_value(), "a written address parses");
    FuzzCheck(SameUrl(url, *again), "a written address parses to the same parts");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string location;
    if (size_t nl = text.find('\n'); nl != std::string::npos) {
        location = text.substr(nl + 1);
        text.resize(nl);
    }
    auto url = engine::HttpUrl::Parse(text);
    if (!url) return 0;
    CheckRoundTrip(*url);
    if (auto next = url->Resolve(location)) CheckRoundTrip(*next);
    return 0;
}
