/*
 * Fills the static service settings from name=value flags and can put the defaults back. Other
 * classes read the fields directly; Firecasts takes analyticsUrl in its Awake, so flags must be
 * applied before that.
 */
#include "game/services/service_settings.h"

#include "engine/platform/url_opener.h"

namespace game {

namespace {
// The same defaults stand in the header's initialisers; change both together.
constexpr const char* kDefaultStoreUrl = "https://blockbrawl.example/store";
constexpr const char* kDefaultPrivacyUrl = "https://blockbrawl.example/privacy";
}  // namespace

std::vector<std::string> ServiceSettings::ApplyCommandLine(const std::vector<std::string>& extra) {
    std::vector<std::string> refused;
    for (const std::string& flag : extra) {
        // Splits at the first '=', so a value may contain more: "a=b=c" gives name "a" and value
        // "b=c".
        const size_t eq = flag.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = flag.substr(0, eq);
        const std::string value = flag.substr(eq + 1);
        // A refused value is reported and the field keeps what it had.
        auto url = [&](std::string& field, bool mayBeEmpty) {
            if ((mayBeEmpty && value.empty()) || engine::UrlOpener::IsOpenableUrl(value))
                field = value;
            else
                refused.push_back("--" + name + ": not an http(s) address: " + value);
        };
        if (name == "store-url")
            url(storeUrl, false);
        else if (name == "privacy-url")
            url(privacyUrl, false);
        else if (name == "analytics-url")
            url(analyticsUrl, true);
        else if (name == "ads-fill") {
            if (value == "0" || value == "1")
                adsFill = value == "1";
            else
                refused.push_back("--ads-fill: 0 or 1, not " + value);
        }
    }
    return refused;
}

void ServiceSettings::Reset() {
    storeUrl = kDefaultStoreUrl;
    privacyUrl = kDefaultPrivacyUrl;
    analyticsUrl.clear();
    adsFill = true;
}

}  // namespace game
