/*
 * Adds four service components to the menu object, then builds the banner on the canvas and hands
 * its picture and panel to the AdsMyGames component, whose methods the two banner buttons call.
 */
#include "game/scenes/garage_web_services_layout.h"

#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/menu/widget_kit.h"
#include "game/online/server_pvp_address.h"
#include "game/services/ads_my_games.h"
#include "game/services/connectivity_probe.h"
#include "game/services/reg_download_game.h"

using namespace engine;

namespace game {

void BuildGarageWebServices(GameObject& menuObject, GameObject& canvas) {
    menuObject.AddComponent<ConnectivityProbe>();
    menuObject.AddComponent<RegDownloadGame>();
    menuObject.AddComponent<ServerPvpAddress>();

    auto* ads = menuObject.AddComponent<AdsMyGames>();
    ads->comGame = Platform::applicationIdentifier();
    // Both click handlers capture this weak handle instead of the raw pointer, so a press after
    // the component is gone does nothing.
    Weak<AdsMyGames> a(ads);
    // Top right, clear of the wallet and the mode buttons; the picture is the button.
    GameObject* panel = widgets::Panel("PanelBaner", &canvas, {1, 1}, {-8, -60}, {320, 160}, {1, 1});
    ui::Button* picture = widgets::Button("imageBanerAds", panel, {0.5f, 0.5f}, {0, 0}, {316, 156}, "", [a] {
        if (auto* p = a.get()) p->ButtonAds();
    });
    ads->imageBanerAds = picture->gameObject()->GetComponent<ui::Image>();
    widgets::Button("ButtonCloseAds", panel, {1, 1}, {-4, -4}, {32, 32}, "×", [a] {
        if (auto* p = a.get()) p->ButtonClose();
    });
    ads->PanelBaner = panel;
    // The banner starts hidden, with its picture and panel already handed to the component.
    panel->SetActive(false);
}

}  // namespace game
