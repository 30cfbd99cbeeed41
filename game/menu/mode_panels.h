#pragma once
// Choosing what to play: the play button, the mode choice with its warnings, and the server
// choice with its list state, the update notice and the connect button.
#include <string>

#include "game/menu/widget_finder.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace game {

class ModePanels {
public:
    explicit ModePanels(WidgetFinder& widgets) : widgets_(widgets) {}

    engine::GameObject* modeChoice() { return widgets_.Object(kModes); }
    engine::GameObject* serverChoice() { return widgets_.Object(kServers); }

    // The mode choice replaces the play button.
    void OpenModeChoice();
    void OpenServerChoice() { widgets_.Show(kServers, true); }
    // Back from the server choice to the mode choice, or from the mode choice to the garage.
    void Back();
    // The one line under the modes that names the online limits and the strength for pvp.
    void FlashLimit() { widgets_.Play("PanelSelectTypeGame/textRestriction", kWarning); }
    void FlashNotAvailable() { widgets_.Play("PanelSelectTypeGame/textNotAvailable", kWarning); }

    void ShowServerListLoading(bool shown) {
        widgets_.Show("PanelSelectServer/ScrollServers/ImageLoadingList", shown);
    }
    void SetServersInfo(std::string text) {
        widgets_.SetText("PanelSelectServer/textServersInfo", std::move(text));
    }
    // The server asks for a newer game: the notice says so; false hides it.
    void ShowUpdateNotice(bool shown, std::string text = {});
    void ShowConnect(bool shown) { widgets_.Show("PanelSelectServer/ButtonConnect", shown); }
    engine::ui::Button* connectButton();

private:
    static constexpr const char* kModes = "PanelSelectTypeGame";
    static constexpr const char* kServers = "PanelSelectServer";
    static constexpr const char* kWarning = "animTextRestriction";
    WidgetFinder& widgets_;
};

}  // namespace game
