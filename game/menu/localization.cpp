#include "game/menu/localization.h"

#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"
#include "game/menu/change_language.h"
#include "game/menu/localization_text.h"

namespace game {

Localization* Localization::localization = nullptr;

Localization::~Localization() {
    if (localization == this) localization = nullptr;
}

void Localization::Awake() {
    localization = this;
    if (engine::PlayerPrefs::GetInt(keys::setLang) == 0) {
        if (engine::Platform::systemLanguage() == "Russian") engine::PlayerPrefs::SetInt(keys::gameLang, 1);
        engine::PlayerPrefs::SetInt(keys::setLang, 1);
    }
    LocalizationText::SetLanguage(langs[static_cast<size_t>(GetIDLang())]);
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

void Localization::SelectLang() {
    ChangeLanguage* change = GetComponent<ChangeLanguage>();
    if (change && change->sceneGarage) {
        auto get = [](const char* key) { return LocalizationText::GetText(key); };
        btn_play = get("btn_play");
        textParameter_Strength = get("textParameter_Strength");
        textParameter_power = get("textParameter_power");
        textParameter_energy = get("textParameter_energy");
        textParameter_recovery = get("textParameter_recovery");
        textParameter_damage = get("textParameter_damage");
        textParameter_fire_rate = get("textParameter_fire_rate");
        textParameter_consumption = get("textParameter_consumption");
        textParameter_max_mass = get("textParameter_max_mass");
        TextSale = get("TextSale");
        text_type_game = get("text_type_game");
        text_btn_back = get("text_btn_back");
        textRestriction = get("textRestriction");
        text_Placeholder = get("text_Placeholder");
        text_btn_save = get("text_btn_save");
        text_load = get("text_load");
        text_vehicle_load = get("text_vehicle_load");
    }
    if (change) change->ChangeLang();
}

}  // namespace game
