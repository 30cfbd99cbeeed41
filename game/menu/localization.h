#pragma once
// Chooses the game language and reads the current scene's texts from the text table into
// class-wide fields, which ChangeLanguage on the same object then writes into the widgets.
#include <array>
#include <string>

#include "engine/core/component.h"

namespace game {

class Localization : public engine::Component {
public:
    static constexpr std::array<const char*, 3> langs{"EN", "RU", "JP"};
    // Each language by its own name ("日本語", the language, not "日本", the country).
    static constexpr std::array<const char*, 3> langsName{"English", "Русский", "日本語"};
    // The system language names that choose a table language on the first start.
    static constexpr std::array<const char*, 3> systemLanguages{"English", "Russian", "Japanese"};
    static constexpr size_t kDailyTaskKinds = 10;

    static Localization* localization;

    // Garage texts, each named after its key.
    static inline std::string btn_play, textOptions, textGraphics, text_btn_low, text_btn_medium,
        text_btn_high, textAudio, textVolume, textSound, btn_change_lang, text_btn_privacy_pol,
        text_please_rate_us, text_thank_you, text_ok, textParameter_Strength, textParameter_power,
        textParameter_energy, textParameter_recovery, textParameter_damage, textParameter_fire_rate,
        textParameter_consumption, textParameter_max_mass, TextSale, textAchievements, textDestroyed,
        textDamage, textShotDownBlocks, text_btn_ok, textAddSpace, text_btn_add_space, text_garage,
        text_place, text_vehicle_load, text_type_game, text_btn_back, textRestriction, textSelectServer,
        text_btn_connect, text_players, text_servers, textUpdateInfo, text_btn_update, text_free,
        text_Placeholder, text_btn_save, textDay, text_btn_receive, text_load, text_dayly_task_info,
        text_dayly_task_getReward, text_dayly_task_next_mission, dayly_task_reward, dayly_task_btn_get_reward,
        open_box;
    static inline std::array<std::string, kDailyTaskKinds> text_dayly_task;
    // Battle texts (textDestroyed, textDamage and textShotDownBlocks above serve both).
    static inline std::string text_btn_resume, text_btn_exit, text_btn_toGarage, text_watch_ads,
        text_mission_successful, text_mission_failed, text_new_record, text_record, text_chat_enter_text,
        text_btn_send, text_connecting_to_server, text_enemy_selection, text_check_internet_connection,
        text_failed_to_connect_to_server, text_enemy, text_strength, text_button_auto_battle;

    ~Localization() override;

    // The language button: EN -> RU -> JP -> EN.
    void ChangeLang();
    // "gameLang", limited to the table of languages.
    int GetIDLang() const;
    std::string GetNameLang() const;
    void SelectLang();

    std::string TypeName() const override { return "Localization"; }

protected:
    void Awake() override;

private:
    void ReadGarageTexts();
    void ReadBattleTexts(bool map, bool online, bool pvp);
};

}  // namespace game
