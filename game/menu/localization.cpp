/*
 * Keeps the chosen language as an index in PlayerPrefs and fills static strings from
 * LocalizationText. Awake and the ChangeLang button end the same way: SetLanguage loads the table,
 * then SelectLang reads the garage or battle keys by the flags of the ChangeLanguage component on
 * the same object and has that component write the widgets. The order matters, because GetText
 * answers from whichever table is current. The static texts outlive the component, and fields the
 * current scene does not read keep their earlier values.
 */
#include "game/menu/localization.h"

#include <utility>

#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"
#include "game/menu/change_language.h"
#include "game/menu/localization_text.h"

namespace game {

Localization* Localization::localization = nullptr;

namespace {
using L = Localization;
using Entry = std::pair<const char*, std::string*>;

// A key missing from the table still overwrites its field, with GetText's "No Text defined"
// marker, so no text of the previous language stays behind.
void Read(std::initializer_list<Entry> entries) {
    for (const auto& [key, field] : entries) *field = LocalizationText::GetText(key);
}
}  // namespace

Localization::~Localization() {
    // A newer instance may have taken the pointer in its Awake before this one is destroyed; only
    // the current owner may clear it.
    if (localization == this) localization = nullptr;
}

void Localization::Awake() {
    localization = this;
    // setLang marks that the first choice was made, so later starts keep the player's own language
    // instead of following the device again.
    if (engine::PlayerPrefs::GetInt(keys::setLang) == 0) {
        // A device in a language of the table starts in it; any other starts in English.
        const std::string system = engine::Platform::systemLanguage();
        // The index found here is stored as gameLang and later used on langs and langsName, so the
        // three arrays must keep the same order: "Russian" is 1, which picks "RU" and "Русский".
        for (size_t i = 0; i < systemLanguages.size(); ++i)
            if (system == systemLanguages[i])
                engine::PlayerPrefs::SetInt(keys::gameLang, static_cast<int>(i));
        engine::PlayerPrefs::SetInt(keys::setLang, 1);
    }
    // The table must be switched before SelectLang reads from it. GetIDLang keeps the index within
    // langs.
    LocalizationText::SetLanguage(langs[static_cast<size_t>(GetIDLang())]);
    SelectLang();
}

void Localization::ChangeLang() {
    int next = GetIDLang() + 1;
    // From JP, index 2, next becomes 3, the size of langs, and wraps to 0, EN. A stored index
    // outside the table counts as 0, so the button then goes to RU.
    if (next >= static_cast<int>(langs.size())) next = 0;
    LocalizationText::SetLanguage(langs[static_cast<size_t>(next)]);
    engine::PlayerPrefs::SetInt(keys::gameLang, next);
    SelectLang();
}

int Localization::GetIDLang() const {
    const int id = engine::PlayerPrefs::GetInt(keys::gameLang);
    // A stored index outside the table (an edited store) falls back to English.
    return id >= 0 && id < static_cast<int>(langs.size()) ? id : 0;
}

std::string Localization::GetNameLang() const {
    return langsName[static_cast<size_t>(GetIDLang())];
}

// Without a ChangeLanguage on the same object nothing is read or written. The reads come first
// because ChangeLang copies the fields into the widgets.
void Localization::SelectLang() {
    ChangeLanguage* change = GetComponent<ChangeLanguage>();
    if (change && change->sceneGarage)
        ReadGarageTexts();
    else if (change)
        ReadBattleTexts(change->sceneMap, change->sceneNet, change->scenePvp);
    if (change) change->ChangeLang();
}

void Localization::ReadGarageTexts() {
    // Keys and fields share a name except for two: "text_dayly_task" goes to text_dayly_task_info,
    // as text_dayly_task is the array filled below, and "text_open_box" goes to open_box.
    Read({{"btn_play", &L::btn_play},
          {"textOptions", &L::textOptions},
          {"textGraphics", &L::textGraphics},
          {"text_btn_low", &L::text_btn_low},
          {"text_btn_medium", &L::text_btn_medium},
          {"text_btn_high", &L::text_btn_high},
          {"textAudio", &L::textAudio},
          {"textVolume", &L::textVolume},
          {"textSound", &L::textSound},
          {"btn_change_lang", &L::btn_change_lang},
          {"text_btn_privacy_pol", &L::text_btn_privacy_pol},
          {"text_please_rate_us", &L::text_please_rate_us},
          {"text_thank_you", &L::text_thank_you},
          {"text_ok", &L::text_ok},
          {"textParameter_Strength", &L::textParameter_Strength},
          {"textParameter_power", &L::textParameter_power},
          {"textParameter_energy", &L::textParameter_energy},
          {"textParameter_recovery", &L::textParameter_recovery},
          {"textParameter_damage", &L::textParameter_damage},
          {"textParameter_fire_rate", &L::textParameter_fire_rate},
          {"textParameter_consumption", &L::textParameter_consumption},
          {"textParameter_max_mass", &L::textParameter_max_mass},
          {"TextSale", &L::TextSale},
          {"textAchievements", &L::textAchievements},
          {"textDestroyed", &L::textDestroyed},
          {"textDamage", &L::textDamage},
          {"textShotDownBlocks", &L::textShotDownBlocks},
          {"text_btn_ok", &L::text_btn_ok},
          {"textAddSpace", &L::textAddSpace},
          {"text_btn_add_space", &L::text_btn_add_space},
          {"text_garage", &L::text_garage},
          {"text_place", &L::text_place},
          {"text_vehicle_load", &L::text_vehicle_load},
          {"text_type_game", &L::text_type_game},
          {"text_btn_back", &L::text_btn_back},
          {"textRestriction", &L::textRestriction},
          {"textSelectServer", &L::textSelectServer},
          {"text_btn_connect", &L::text_btn_connect},
          {"text_players", &L::text_players},
          {"text_servers", &L::text_servers},
          {"textUpdateInfo", &L::textUpdateInfo},
          {"text_btn_update", &L::text_btn_update},
          {"text_free", &L::text_free},
          {"text_Placeholder", &L::text_Placeholder},
          {"text_btn_save", &L::text_btn_save},
          {"textDay", &L::textDay},
          {"text_btn_receive", &L::text_btn_receive},
          {"text_load", &L::text_load},
          {"text_dayly_task", &L::text_dayly_task_info},
          {"text_dayly_task_getReward", &L::text_dayly_task_getReward},
          {"text_dayly_task_next_mission", &L::text_dayly_task_next_mission},
          {"dayly_task_reward", &L::dayly_task_reward},
          {"dayly_task_btn_get_reward", &L::dayly_task_btn_get_reward},
          {"text_open_box", &L::open_box}});
    // Reads the keys text_dayly_task_0 to text_dayly_task_9; raising kDailyTaskKinds needs
    // matching keys in the table.
    for (size_t i = 0; i < text_dayly_task.size(); ++i)
        text_dayly_task[i] = LocalizationText::GetText("text_dayly_task_" + std::to_string(i));
}

void Localization::ReadBattleTexts(bool map, bool online, bool pvp) {
    // These seven are read in every battle scene, whatever the flags, and are the ones
    // ChangeLanguage writes to the HUD.
    Read({{"text_btn_resume", &L::text_btn_resume},
          {"text_btn_exit", &L::text_btn_exit},
          {"textDestroyed", &L::textDestroyed},
          {"textDamage", &L::textDamage},
          {"textShotDownBlocks", &L::textShotDownBlocks},
          {"text_btn_toGarage", &L::text_btn_toGarage},
          {"text_watch_ads", &L::text_watch_ads}});
    // The first flag set wins: with map and pvp both true only the mission texts are read. The pvp
    // branch puts the key "textParameter_Strength" into text_strength, leaving the garage field of
    // that key's name untouched.
    if (map)
        Read({{"text_mission_successful", &L::text_mission_successful},
              {"text_mission_failed", &L::text_mission_failed},
              {"text_new_record", &L::text_new_record},
              {"text_record", &L::text_record}});
    else if (online)
        Read({{"text_chat_enter_text", &L::text_chat_enter_text}, {"text_btn_send", &L::text_btn_send}});
    else if (pvp)
        Read({{"text_connecting_to_server", &L::text_connecting_to_server},
              {"text_enemy_selection", &L::text_enemy_selection},
              {"text_check_internet_connection", &L::text_check_internet_connection},
              {"text_failed_to_connect_to_server", &L::text_failed_to_connect_to_server},
              {"text_enemy", &L::text_enemy},
              {"textParameter_Strength", &L::text_strength},
              {"text_button_auto_battle", &L::text_button_auto_battle}});
}

}  // namespace game
