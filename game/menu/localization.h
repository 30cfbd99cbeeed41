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
    static constexpr std::array<const char*, 3> langsName{"English", "Русский", "日本"};

    static Localization* localization;

    // Garage texts.
    static inline std::string btn_play, textParameter_Strength, textParameter_power, textParameter_energy,
        textParameter_recovery, textParameter_damage, textParameter_fire_rate, textParameter_consumption,
        textParameter_max_mass, TextSale, text_type_game, text_btn_back, textRestriction, text_Placeholder,
        text_btn_save, text_load, text_vehicle_load;

    ~Localization() override;

    // "gameLang", limited to the table of languages.
    int GetIDLang() const;
    std::string GetNameLang() const;
    void SelectLang();

    std::string TypeName() const override { return "Localization"; }

protected:
    void Awake() override;
};

}  // namespace game
