/*
 * Keeps the chosen language as an index in the player prefs and passes its code to the text table.
 * Awake and ChangeLang both set the table first and call SelectLang last, because the captions are
 * then rebuilt from it.
 */
#include "game/menu/localization.h"

#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/localization_text.h"
#include "game/core/pref_keys.h"
#include "game/menu/change_language.h"

namespace game {

Localization* Localization::current_ = nullptr;

Localization* Localization::Current() {
    return current_;
}

Localization::~Localization() {
    // A later object may have taken over current_, so only the registered one clears it.
    if (current_ == this) current_ = nullptr;
}

void Localization::Awake() {
    current_ = this;
    // Once setLang holds 1, the system language is not consulted again.
    if (engine::PlayerPrefs::GetInt(keys::setLang) == 0) {
        // A device in a language of the table starts in it; any other starts in English.
        const std::string system = engine::Platform::systemLanguage();
        // The arrays share their indices: "Russian" matches at 1, which is "RU" in langs. Without
        // a match gameLang is left as it was.
        for (size_t i = 0; i < systemLanguages.size(); ++i)
            if (system == systemLanguages[i])
                engine::PlayerPrefs::SetInt(keys::gameLang, static_cast<int>(i));
        engine::PlayerPrefs::SetInt(keys::setLang, 1);
    }
    LocalizationText::SetLanguage(langs[static_cast<size_t>(GetIDLang())]);
    SelectLang();
}

void Localization::ChangeLang() {
    int next = GetIDLang() + 1;
    if (next >= static_cast<int>(langs.size())) next = 0;
    LocalizationText::SetLanguage(langs[static_cast<size_t>(next)]);
    // Stored before SelectLang, since GetNameLang reads the index back from the prefs.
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

void Localization::SelectLang() {
    if (ChangeLanguage* change = GetComponent<ChangeLanguage>()) change->ChangeLang();
}

}  // namespace game
