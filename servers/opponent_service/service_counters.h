#pragma once
// What the service counts for its operator's report.
#include <cstdint>
#include <string>

namespace servers {

struct ServiceCounters {
    int64_t connections = 0;
    int64_t registered = 0;  // registrations answered "Successfully registered"
    int64_t uploads = 0;     // vehicles stored
    int64_t requests = 0;    // opponent requests answered
    int64_t refused = 0;     // packets, texts, uploads and connections turned away

    std::string ToJson() const;
};

}  // namespace servers
