/*
 * Switches the menu between play button, mode choice and server choice by toggling widgets through
 * the shared finder.
 */
#include "game/menu/mode_panels.h"

#include "engine/ui/button.h"

namespace game {

void ModePanels::OpenModeChoice() {
    widgets_.Show(kModes, true);
    widgets_.Show("ButtonPlay", false);
}

void ModePanels::Back() {
    // Modes are tested before servers are hidden; the reverse order would let one press close
    // both.
    if (widgets_.Open(kModes) && !widgets_.Open(kServers)) {
        widgets_.Show(kModes, false);
        widgets_.Show("ButtonPlay", true);
    }
    if (widgets_.Open(kServers)) widgets_.Show(kServers, false);
}

void ModePanels::ShowUpdateNotice(bool shown, std::string text) {
    widgets_.Show("PanelSelectServer/PanelUpdateGame", shown);
    if (shown) widgets_.SetText("PanelSelectServer/PanelUpdateGame/TextUpdateInfo", std::move(text));
}

engine::ui::Button* ModePanels::connectButton() {
    return widgets_.Get<engine::ui::Button>("PanelSelectServer/ButtonConnect");
}

}  // namespace game
