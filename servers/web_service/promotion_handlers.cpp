// The banner of the maker's other games: which campaign is current, which game it promotes,
// its picture, and the clicks on it.
#include "servers/web_service/form_fields.h"
#include "servers/web_service/web_handlers.h"

namespace servers {

// Answers three commands about one campaign line. The line is checked before the command, so every
// command needs a valid numberLine. A missing or refused command is nullopt, which equals none of
// the texts and ends at "unknown command". A line without a campaign is no error: checkNewAds
// answers 0 and checkLinkGame an empty text.
WebReply WebHandlers::Promotion(const WebRequest& request) {
    const auto command = FormFields::Text(request, "command", 32);
    const auto line = FormFields::Integer(request, "numberLine", 0, Campaigns::kMaxLine);
    if (!line) return WebReply::Refused(400, "numberLine refused");
    const Campaign* campaign = campaigns_.ForLine(static_cast<int>(*line));
    if (command == "checkNewAds") return WebReply::Text(std::to_string(campaign ? campaign->number : 0));
    if (command == "checkLinkGame") return WebReply::Text(campaign ? campaign->game : "");
    if (command != "clickAds") return WebReply::Refused(400, "unknown command");

    // The campaign number is stored as the game sent it and not compared with the current one, so
    // a click on an earlier campaign's banner still counts for that campaign.
    const auto from = FormFields::Text(request, "fromGame", 128);
    const auto number = FormFields::Integer(request, "numberAdsServer", 0, 1'000'000);
    const auto installId = FormFields::InstallId(request);
    if (!from || !number || !installId)
        return WebReply::Refused(400, "fromGame, numberAdsServer or installId refused");
    auto store = pool_.Borrow();
    if (!store) return WebReply::Refused(503, "database unavailable");
    // The click is stamped with the service's own clock, and only Stored::Failed is refused; other
    // outcomes are confirmed to the game.
    if (store->AddClick(*installId, *from, static_cast<int>(*number), static_cast<int>(*line), clock_()) ==
        Stored::Failed)
        return WebReply::Refused(503, "database: " + store->lastError());
    return WebReply::Text("clickReg");
}

WebReply WebHandlers::Banner(const WebRequest& request) {
    // "/myAds/AdsBaner_" + digits + ".png", nothing else.
    const std::string prefix = "/myAds/AdsBaner_", suffix = ".png";
    const std::string& p = request.path;
    // Handle has already matched the prefix, so only length and suffix are tested. Prefix and
    // suffix take 16 and 4 characters, so a path of 21 to 23 leaves one to three digits. The lower
    // bound also keeps the suffix position from wrapping below zero.
    if (p.size() <= prefix.size() + suffix.size() || p.size() > prefix.size() + suffix.size() + 3 ||
        p.compare(p.size() - suffix.size(), suffix.size(), suffix) != 0)
        return WebReply::Refused(404, "no such banner");
    const std::string digits = p.substr(prefix.size(), p.size() - prefix.size() - suffix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return WebReply::Refused(404, "no such banner");
    const Campaign* campaign = campaigns_.ForLine(std::stoi(digits));
    if (!campaign) return WebReply::Refused(404, "no such banner");
    return {200, "image/png", campaign->banner, {}};
}

// Takes two kinds of report that differ in the date field they read, the store call and the
// confirmation text. All fields are checked before a connection is borrowed, so a refused report
// never waits for the pool.
WebReply WebHandlers::Reports(const WebRequest& request) {
    const auto command = FormFields::Text(request, "command", 32);
    const bool install = command == "regInstal";
    if (!install && command != "dailyActivity") return WebReply::Refused(400, "unknown command");
    const auto nameGame = FormFields::Text(request, "nameGame", 64);
    const auto day = FormFields::Day(request, install ? "dateInst" : "dateActivity");
    const auto installId = FormFields::InstallId(request);
    if (!nameGame || nameGame->empty() || !day || !installId)
        return WebReply::Refused(400, "nameGame, date or installId refused");
    auto store = pool_.Borrow();
    if (!store) return WebReply::Refused(503, "database unavailable");
    const Stored stored = install ? store->AddInstall(*installId, *nameGame, *day, clock_())
                                  : store->AddActivity(*installId, *nameGame, *day, clock_());
    if (stored == Stored::Failed) return WebReply::Refused(503, "database: " + store->lastError());
    // A repeat of a stored report is confirmed again: its first answer may have been lost.
    return WebReply::Text(install ? "instReg" : "activityReg");
}

}  // namespace servers
