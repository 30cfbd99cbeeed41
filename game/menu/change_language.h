#pragma once
// Writes the texts Localization has read into the widgets of the scene: the menu's or the
// battle HUD's named caption fields, and every LocalizedText caption of the layouts.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class MenuUI;
class UIelement;

class ChangeLanguage : public engine::Component {
public:
    bool sceneGarage = false, sceneMap = false, sceneNet = false, scenePvp = false;
    engine::Weak<MenuUI> menuUI;        // taken from the main camera's root object when unset
    engine::Weak<UIelement> uIelement;  // likewise, in battle scenes

    void ChangeLang();

    std::string TypeName() const override { return "ChangeLanguage"; }

private:
    void WriteGarage(MenuUI& menu);
};

}  // namespace game
