#pragma once
// The cross-promotion campaigns the service offers, one current campaign per line of
// campaigns (0 for most players, 1 for players whose system language is Russian), read once
// at start from a JSON file:
//   {"campaigns": [{"line": 0, "number": 3, "game": "com.maker.racer",
//                   "store": "https://store.example/racer", "banner": "racer_en.png"}]}
// "banner" is a PNG beside the file. Without a file there is no campaign and no banner.
#include <map>
#include <optional>
#include <string>

namespace servers {

struct Campaign {
    int line = 0;
    int number = 0;      // changes when a new campaign starts; games show each number once
    std::string game;    // the promoted game's store identifier
    std::string store;   // its store page, for the operator
    std::string banner;  // PNG bytes
};

class Campaigns {
public:
    static constexpr size_t kMaxBannerBytes = 1u << 20;
    static constexpr size_t kMaxFileBytes = 64u << 10;
    static constexpr int kMaxLine = 9;

    // Nothing, with the reason, when the file or a banner cannot be read or breaks a rule.
    static std::optional<Campaigns> Load(const std::string& path, std::string& error);
    // A store identifier such as com.maker.racer: dotted words of letters, digits and "_".
    static bool IsGameIdentifier(const std::string& text);

    const Campaign* ForLine(int line) const;
    const std::map<int, Campaign>& all() const { return byLine_; }

private:
    std::map<int, Campaign> byLine_;
};

}  // namespace servers
