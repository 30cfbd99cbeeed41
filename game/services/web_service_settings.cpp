/*
 * Keeps the web service's addresses and trust settings in static fields shared by the whole
 * program, and turns them into full addresses and request settings when asked. Command-line flags
 * replace a setting only after its value passes a check, so a refused value leaves the earlier one
 * in place. Flags have to be applied before the first request that should follow them.
 */
#include "game/services/web_service_settings.h"

#include "engine/net/local_services.h"
#include "engine/platform/url_opener.h"

namespace game {

std::string WebServiceSettings::Url(const std::string& path) {
    // Trailing slashes are dropped from a copy, so a base ending in "//" and the path "health"
    // still join with one slash. The path is expected without a leading slash.
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + path;
}

std::vector<std::string> WebServiceSettings::ProbeSites() {
    if (!probeSites.empty()) return probeSites;
    return {Url("health")};
}

engine::HttpSettings WebServiceSettings::Http() {
    engine::HttpSettings s;
    s.verifyCertificates = true;
    s.extraCaFile = caFile.empty() ? engine::LocalServices::CertificateFile() : caFile;
    // Short: a request still out when the game quits holds its exit this long at most.
    s.connectTimeout = 3;
    s.readTimeout = 5;
    s.totalTimeout = 8;
    s.maxBodyBytes = 2u << 20;  // the largest answer is a banner picture
    return s;
}

std::vector<std::string> WebServiceSettings::ApplyCommandLine(const std::vector<std::string>& extra) {
    std::vector<std::string> refused;
    for (const std::string& flag : extra) {
        const size_t eq = flag.find('=');
        if (eq == std::string::npos) continue;
        // The split is at the first '=', so a value may hold more of them: "store-page=A?id="
        // gives "A?id=".
        const std::string name = flag.substr(0, eq), value = flag.substr(eq + 1);
        if (name == "web-url") {
            if (value.rfind("https://", 0) == 0 && engine::UrlOpener::IsOpenableUrl(value)) {
                baseUrl = value;
                configured = true;
            } else
                refused.push_back("--web-url: not an https address: " + value);
        } else if (name == "ca") {
            if (value.empty())
                refused.push_back("--ca: needs a certificate file (verification is never off)");
            else
                caFile = value;
        } else if (name == "probe-sites") {
            std::vector<std::string> sites;
            // The <= lets a last empty piece through: "A," gives "A" and "", and the empty one
            // fails the check below, which refuses the whole list.
            for (size_t start = 0; start <= value.size();) {
                size_t end = value.find(',', start);
                if (end == std::string::npos) end = value.size();
                sites.push_back(value.substr(start, end - start));
                start = end + 1;
            }
            bool ok = !sites.empty() && sites.size() <= kMaxProbeSites;
            for (const std::string& s : sites)
                ok = ok && s.rfind("https://", 0) == 0 && engine::UrlOpener::IsOpenableUrl(s);
            if (ok)
                probeSites = sites;
            else
                refused.push_back("--probe-sites: one to four https addresses separated by \",\": " + value);
        } else if (name == "store-page") {
            // The prefix is complete only once an identifier follows it, so the check runs with
            // "x" in that place.
            if (value.rfind("https://", 0) == 0 && engine::UrlOpener::IsOpenableUrl(value + "x"))
                storePage = value;
            else
                refused.push_back("--store-page: not an https address: " + value);
        }
    }
    return refused;
}

void WebServiceSettings::Reset() {
    baseUrl = kDefaultBaseUrl;
    caFile.clear();
    probeSites.clear();
    storePage = kDefaultStorePage;
    configured = false;
}

}  // namespace game
