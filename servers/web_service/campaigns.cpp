/*
 * Loads the campaign list from a JSON file and keeps it by line number, banner bytes included, so
 * that ForLine answers from memory. Load is all or nothing: the first bad entry ends it with an
 * error that gives the entry's position, counted from 0. Banner files are found relative to the
 * folder of the campaign file and must pass a size limit and a signature check.
 */
#include "servers/web_service/campaigns.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace servers {

namespace {
bool ReadBounded(const std::filesystem::path& path, size_t bound, std::string& out) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is tested before anything is read, so a huge file is never loaded.
    if (ec || size > bound || !std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // A file that could not be opened leaves the stream failed but not at its end, which gives
    // false.
    return static_cast<bool>(in) || in.eof();
}

bool IsPng(const std::string& bytes) {
    // Compares the eight-byte PNG signature only; the image behind it is not decoded.
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}
}  // namespace

// Accepts two or more words joined by dots, each starting with a letter. "com.example.game" passes
// with three words; "com" has too few, "com..game" fails at the second dot, and "com." ends with
// wordStart still set.
bool Campaigns::IsGameIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 128) return false;
    bool wordStart = true;
    int words = 1;
    for (char c : text) {
        if (c == '.') {
            if (wordStart) return false;
            wordStart = true;
            ++words;
            continue;
        }
        // Spelled out as ranges so that the locale cannot admit other letters.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (wordStart && !letter) return false;
        if (!letter && !digit && c != '_') return false;
        wordStart = false;
    }
    return !wordStart && words >= 2;
}

std::optional<Campaigns> Campaigns::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadBounded(path, kMaxFileBytes, text)) {
        error = path + ": cannot read (or larger than " + std::to_string(kMaxFileBytes) + " bytes)";
        return std::nullopt;
    }
    const auto json = nlohmann::json::parse(text, nullptr, false);
    // The contains test must come first, because [] on a const object requires the key to exist.
    if (json.is_discarded() || !json.is_object() || !json.contains("campaigns") ||
        !json["campaigns"].is_array()) {
        error = path + ": expected {\"campaigns\": [...]}";
        return std::nullopt;
    }
    Campaigns out;
    const auto folder = std::filesystem::path(path).parent_path();
    int index = 0;
    for (const auto& c : json["campaigns"]) {
        const std::string where = path + ": campaign " + std::to_string(index++) + ": ";
        // A missing key yields null, which fails the type test like a wrong type does. is_object
        // comes first because value() throws on anything else.
        if (!c.is_object() || !c.value("line", nlohmann::json()).is_number_integer() ||
            !c.value("number", nlohmann::json()).is_number_integer() ||
            !c.value("game", nlohmann::json()).is_string() ||
            !c.value("banner", nlohmann::json()).is_string()) {
            error = where + "needs line, number, game and banner";
            return std::nullopt;
        }
        Campaign campaign;
        // Read as 64 bits and bounded before the casts; narrowed first, 4294967296 would turn into
        // 0 and pass as a line.
        const auto line = c["line"].get<int64_t>(), number = c["number"].get<int64_t>();
        if (line < 0 || line > kMaxLine || number < 1 || number > 1'000'000) {
            error = where + "line 0 to 9, number 1 to 1000000";
            return std::nullopt;
        }
        campaign.line = static_cast<int>(line);
        campaign.number = static_cast<int>(number);
        campaign.game = c["game"].get<std::string>();
        if (!IsGameIdentifier(campaign.game)) {
            error = where + "game is no store identifier: " + campaign.game;
            return std::nullopt;
        }
        // The store is optional: without one the text is empty and the https test is skipped.
        campaign.store = c.value("store", std::string());
        if (!campaign.store.empty() && campaign.store.rfind("https://", 0) != 0) {
            error = where + "store must be an https:// address";
            return std::nullopt;
        }
        const std::string banner = c["banner"].get<std::string>();
        if (!ReadBounded(folder / banner, kMaxBannerBytes, campaign.banner) || !IsPng(campaign.banner)) {
            error = where + "banner " + banner + " is no PNG file up to " + std::to_string(kMaxBannerBytes) +
                    " bytes";
            return std::nullopt;
        }
        // A second campaign for a line is an error, not a replacement, so the order of entries
        // cannot decide which one is shown.
        if (out.byLine_.count(campaign.line)) {
            error = where + "line " + std::to_string(campaign.line) + " has a campaign already";
            return std::nullopt;
        }
        out.byLine_[campaign.line] = std::move(campaign);
    }
    return out;
}

// Null when the line has no campaign. The pointer leads into this object and must not outlive it.
const Campaign* Campaigns::ForLine(int line) const {
    auto found = byLine_.find(line);
    return found == byLine_.end() ? nullptr : &found->second;
}

}  // namespace servers
