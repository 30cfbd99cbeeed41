#pragma once
// Every preference key the game stores, in one place. Keys built from a prefix and a number
// or name have the prefix here and a helper that builds the whole key.
#include <string>
#include <string_view>

namespace game {

namespace keys {

// Shared keys. Protected (PlayerPrefsSafe): plmSelf, spaceBlockSelf, lb, dailyTaskValue_*,
// and the block counts, whose key is the block's asset name ("Block_x1").
inline constexpr const char* plmSelf = "plmSelf";                // money
inline constexpr const char* spaceBlockSelf = "spaceBlockSelf";  // block capacity
inline constexpr const char* spaceBlock = "spaceBlock";          // old plain capacity, taken over at start
inline constexpr const char* lb = "lb";                          // unopened loot boxes
inline constexpr const char* dailyTaskValue_ = "dailyTaskValue_";
inline constexpr const char* changePlace = "changePlace";  // current garage slot
inline constexpr const char* garagePlaceBuy_ = "garagePlaceBuy_";
inline constexpr const char* typeGame = "typeGame";
inline constexpr const char* levelAI = "levelAI";
inline constexpr const char* Des_ = "Des_";
inline constexpr const char* Dam_ = "Dam_";
inline constexpr const char* ShotBlock_ = "ShotBlock_";
inline constexpr const char* playerName = "playerName";
inline constexpr const char* currentData = "currentData";
inline constexpr const char* currentMM = "currentMM";
inline constexpr const char* RateUs = "RateUs";

// Main menu and first start.
inline constexpr const char* firstGame = "firstGame";
inline constexpr const char* SetSelf = "SetSelf";
inline constexpr const char* plm = "plm";
inline constexpr const char* showAdsDay = "showAdsDay";

// Daily tasks and gifts.
inline constexpr const char* boxTask = "boxTask";
inline constexpr const char* setTask = "setTask";
inline constexpr const char* curDate = "curDate";
inline constexpr const char* currentReceive = "currentReceive";
inline constexpr const char* giftDay = "giftDay";  // days since 1970 of the last gift (local date)
inline constexpr const char* curTask_ = "curTask_";
inline constexpr const char* statusTask_ = "statusTask_";

// Map missions.
inline constexpr const char* rec = "rec";

// Options and localisation.
inline constexpr const char* QualityGraphics = "QualityGraphics";
inline constexpr const char* music = "music";
inline constexpr const char* volumeAudio = "volumeAudio";
inline constexpr const char* screenHor = "screenHor";
inline constexpr const char* screenVer = "screenVer";
inline constexpr const char* gameLang = "gameLang";
inline constexpr const char* setLang = "setLang";

// Advertisement consent.
inline constexpr const char* acceptedAds = "acceptedAds";
inline constexpr const char* acceptedGDPR = "acceptedGDPR";
inline constexpr const char* userConsent = "userConsent";

// Cross-promotion and install reports.
inline constexpr const char* numberAds = "numberAds";
inline constexpr const char* firstStartGame = "firstStartGame";
inline constexpr const char* tempClose = "tempClose";
inline constexpr const char* regInst = "regInst";
inline constexpr const char* instDate = "instDate";
inline constexpr const char* dailyDate = "dailyDate";

// Opponent service.
inline constexpr const char* uid = "uid";
inline constexpr const char* registers = "registers";

inline std::string WithNumber(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

inline std::string DailyTaskValue(int task) {
    return WithNumber(dailyTaskValue_, task);
}
inline std::string GaragePlaceBuy(int slot) {
    return WithNumber(garagePlaceBuy_, slot);
}
inline std::string Destroyed(int mode) {
    return WithNumber(Des_, mode);
}
inline std::string Damage(int mode) {
    return WithNumber(Dam_, mode);
}
inline std::string ShotBlock(int mode) {
    return WithNumber(ShotBlock_, mode);
}
inline std::string CurTask(int slot) {
    return WithNumber(curTask_, slot);
}
inline std::string StatusTask(int slot) {
    return WithNumber(statusTask_, slot);
}
inline std::string Record(std::string_view missionName) {
    return std::string(rec) + std::string(missionName);
}

// The protected keys whose names are fixed, for tools that label the store's hashed entries.
inline constexpr const char* protectedNames[] = {plmSelf, spaceBlockSelf, lb};
inline constexpr int dailyTaskCount = 10;

}  // namespace keys

}  // namespace game
