#pragma once
// Shows a change of language in the scene: every LocalizedText caption takes the table's new
// text, and in the garage the captions made with numbers in them (slot prices, the free
// reward's counter, the language's own name) are made again.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class MenuUI;

class ChangeLanguage : public engine::Component {
public:
    bool sceneGarage = false;
    engine::Weak<MenuUI> menuUI;  // taken from the main camera's root object when unset

    void ChangeLang();

    std::string TypeName() const override { return "ChangeLanguage"; }
};

}  // namespace game
