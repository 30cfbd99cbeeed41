#pragma once
// Writes the texts Localization has read into the widgets of the scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class MenuUI;

class ChangeLanguage : public engine::Component {
public:
    bool sceneGarage = false, sceneMap = false, sceneNet = false, scenePvp = false;
    engine::Weak<MenuUI> menuUI;  // taken from the main camera's root object when unset

    void ChangeLang();

    std::string TypeName() const override { return "ChangeLanguage"; }
};

}  // namespace game
