#pragma once
// Where the maker's web service is and how it is trusted: its base address (--web-url=), a
// certificate trusted besides the system's (--ca=, by default the checkout's local one;
// verification is never switched off), the connectivity probe's sites (--probe-sites=, by
// default the service's own /health), and the store page a promoted game opens on
// (--store-page=, followed by the game's identifier).
#include <string>
#include <vector>

#include "engine/net/http_settings.h"

namespace game {

struct WebServiceSettings {
    static constexpr const char* kDefaultBaseUrl = "https://127.0.0.1:8443";
    static constexpr const char* kDefaultStorePage = "https://play.google.com/store/apps/details?id=";
    static constexpr size_t kMaxProbeSites = 4;

    static inline std::string baseUrl = kDefaultBaseUrl;
    static inline std::string caFile;                   // empty: the checkout's local certificate
    static inline std::vector<std::string> probeSites;  // empty: the web service's /health
    static inline std::string storePage = kDefaultStorePage;
    // --web-url= was given: the garage talks to the web service (reports, banner, addresses).
    static inline bool configured = false;

    // The service's address of a path such as "Torvanell/TorvanellBD.php".
    static std::string Url(const std::string& path);
    static std::vector<std::string> ProbeSites();
    static engine::HttpSettings Http();

    // Takes web-url=, ca=, probe-sites=A,B,... and store-page= from the command line's extra
    // flags; returns one line per refused value.
    static std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& extra);
    static void Reset();
};

}  // namespace game
