/*
 * Maps each figure to a caption path under one panel, through which Set writes the text and Tint
 * the colour.
 */
#include "game/menu/figures_panel.h"

#include "engine/ui/text.h"

namespace game {

std::string FiguresPanel::PathOf(Figure figure) {
    // The starting value covers a Figure outside the enumerators, which would land on the block
    // count. Figure::Mass gives "PanelCharacteristicVehicle/textMass".
    const char* name = "textNumberBlock";
    switch (figure) {
        case Figure::Mass:
            name = "textMass";
            break;
        case Figure::Armour:
            name = "textArmor";
            break;
        case Figure::Speed:
            name = "textSpeed";
            break;
        case Figure::Attack:
            name = "textAttack";
            break;
        case Figure::Energy:
            name = "textEnergy";
            break;
        case Figure::Blocks:
            name = "textNumberBlock";
            break;
    }
    return std::string(kPanel) + "/" + name;
}

void FiguresPanel::Set(Figure figure, std::string text) {
    widgets_.SetText(PathOf(figure), std::move(text));
}

void FiguresPanel::Tint(Figure figure, engine::Color colour) {
    // Without a Text at that path nothing is coloured.
    if (auto* t = widgets_.Get<engine::ui::Text>(PathOf(figure))) t->color = colour;
}

}  // namespace game
