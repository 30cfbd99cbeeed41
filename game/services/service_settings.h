#pragma once
// Settings of the advertising, rating and analytics services: addresses and switches an
// operator sets on the command line (--store-url=, --privacy-url=, --analytics-url=,
// --ads-fill=0) and tests set directly.
#include <string>
#include <vector>

namespace game {

struct ServiceSettings {
    // Store page the rating prompt opens on the desktop (the phone stores use their own link).
    static inline std::string storeUrl = "https://blockbrawl.example/store";
    // The privacy policy the consent dialog offers to read.
    static inline std::string privacyUrl = "https://blockbrawl.example/privacy";
    // Analytics upload address; empty keeps events in the data folder's file only.
    static inline std::string analyticsUrl;
    // false: every rewarded-video request finds no ad to show (tests, offline checks).
    static inline bool adsFill = true;

    // Takes the name=value flags this service knows from the command line's extra flags;
    // unknown names are left to others. Returns one line per refused value (empty: all taken).
    static std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& extra);
    static void Reset();
};

}  // namespace game
