#pragma once
// The garage vehicle's figures (PanelCharacteristicVehicle): mass against capacity, armour,
// speed, attack, energy and blocks against room.
#include <string>

#include "engine/math/math.h"
#include "game/menu/widget_finder.h"

namespace game {

enum class Figure { Mass, Armour, Speed, Attack, Energy, Blocks };

class FiguresPanel {
public:
    explicit FiguresPanel(WidgetFinder& widgets) : widgets_(widgets) {}

    engine::GameObject* panel() { return widgets_.Object(kPanel); }
    void Set(Figure figure, std::string text);
    // Warns in colour: over the limit, near it, or fine.
    void Tint(Figure figure, engine::Color colour);

private:
    static constexpr const char* kPanel = "PanelCharacteristicVehicle";
    static std::string PathOf(Figure figure);
    WidgetFinder& widgets_;
};

}  // namespace game
