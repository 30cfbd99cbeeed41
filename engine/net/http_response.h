#pragma once
// The outcome of one HTTP request. Failures are values: a transport failure leaves status 0,
// an HTTP error status keeps its status and body; both fill error.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    int status = 0;     // 0 when no answer arrived
    std::string body;   // text or raw bytes as received
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    bool networkError() const { return status == 0 && !error.empty(); }
    bool httpError() const { return status >= 400; }
    std::vector<uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

}  // namespace engine
