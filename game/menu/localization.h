#pragma once
// Chooses the game language; ChangeLanguage on the same object then shows it in every caption
// of the scene (each a LocalizedText, which reads its text from the table).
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
    // The scene's language chooser, or null before one awoke.
    static Localization* Current();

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
    static Localization* current_;
};

}  // namespace game
