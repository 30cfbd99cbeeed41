#pragma once
// Reading the fields of a form post with bounds: a field that is missing, repeated, too long
// or carries control characters is no field.
#include <optional>
#include <string>

#include "servers/web_service/web_request.h"

namespace servers {

struct FormFields {
    // The one value of a field, up to maxBytes of printable text.
    static std::optional<std::string> Text(const WebRequest& request, const std::string& name,
                                           size_t maxBytes);
    // A decimal integer from min to max, digits only.
    static std::optional<int64_t> Integer(const WebRequest& request, const std::string& name, int64_t min,
                                          int64_t max);
    // A local date "dd.MM.yy" as the games send it, turned into "20yy-MM-dd" for sorting.
    static std::optional<std::string> Day(const WebRequest& request, const std::string& name);
    // The installation's identifier: absent gives "", a malformed one nothing.
    static std::optional<std::string> InstallId(const WebRequest& request);
};

}  // namespace servers
