/*
 * Writes the counts as a JSON object by joining strings; the values are all integers, so nothing
 * needs escaping.
 */
#include "servers/opponent_service/service_counters.h"

namespace servers {

std::string ServiceCounters::ToJson() const {
    return "{\n  \"connections\": " + std::to_string(connections) + ",\n  \"registered\": " +
           std::to_string(registered) + ",\n  \"uploads\": " + std::to_string(uploads) +
           ",\n  \"requests\": " + std::to_string(requests) + ",\n  \"refused\": " + std::to_string(refused) +
           "\n}\n";
}

}  // namespace servers
