/*
 * Builds the run's object for rewarded ads and hands back its MobileAdsScr. While
 * MobileAdsScr::Current() is set, a call returns that one and makes nothing. Otherwise the whole
 * tree is put together under an inactive root, the close button is tied to InHouseAd, the ad is
 * made the player of MobileAdsScr, and the root is switched on last.
 */
#include "game/scenes/rewarded_ad_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu/widget_kit.h"
#include "game/services/in_house_ad.h"
#include "game/services/mobile_ads_scr.h"

using namespace engine;

namespace game {

namespace {
constexpr int kAdCanvasOrder = 1000;  // over every scene's own canvases
const Color kAdBackground{0.05f, 0.06f, 0.1f, 1};
const Color kPoster{0.75f, 0.38f, 0.12f, 1};
const Color kWarning{1, 0.75f, 0.4f, 1};
}  // namespace

MobileAdsScr* EnsureRewardedAdObject() {
    if (MobileAdsScr::Current()) return MobileAdsScr::Current();
    GameObject* root = GameObject::Create("MobileAdsScr");
    root->SetActive(false);  // fields first, then it awakes

    GameObject* canvasObj = GameObject::Create("CanvasAds", &root->transform());
    auto* canvas = canvasObj->AddComponent<ui::Canvas>();
    canvas->sortOrder = kAdCanvasOrder;
    auto* ad = canvasObj->AddComponent<InHouseAd>();

    // The whole screen: presses on it never reach the scene below.
    GameObject* panel = widgets::Shade("PanelAd", canvasObj, kAdBackground);
    widgets::Label("textAdSponsor", panel, {0.5f, 1}, {0, -40}, {900, 30}, widgets::Key("text_ad_sponsor"),
                   20)
        ->color = Color{0.7f, 0.75f, 0.85f, 1};
    GameObject* poster =
        widgets::Panel("Poster", panel, {0.5f, 0.5f}, {0, 60}, {720, 300}, {0.5f, 0.5f}, kPoster);
    // Title, pitch and countdown start empty and InHouseAd gets pointers to them, while the
    // sponsor line and the warning take their text from keys here.
    ad->textAdTitle = widgets::Label("textAdTitle", poster, {0.5f, 0.5f}, {0, 60}, {680, 90}, "", 56);
    ui::Text* pitch = widgets::Label("textAdPitch", poster, {0.5f, 0.5f}, {0, -60}, {660, 110}, "", 26);
    pitch->resizeTextForBestFit = true;
    ad->textAdPitch = pitch;
    ad->textAdCountdown = widgets::Label("textAdCountdown", panel, {0.5f, 0}, {0, 150}, {600, 50}, "", 30);
    ui::Text* warning = widgets::Label("textAdCloseWarning", panel, {1, 1}, {-260, -90}, {480, 30},
                                       widgets::Key("text_ad_close_warning"), 18);
    warning->color = kWarning;
    // The button's callback holds a weak reference, so a press after the ad component is gone does
    // nothing.
    Weak<InHouseAd> adRef(ad);
    widgets::Button(
        "ButtonCloseAd", panel, {1, 1}, {-40, -40}, {56, 56}, "✕",
        [adRef] {
            if (adRef) adRef->Close();
        },
        "Text", widgets::kButton);
    panel->SetActive(false);
    ad->PanelAd = panel;

    auto* ads = root->AddComponent<MobileAdsScr>();
    // Must be set before the root goes active, so that MobileAdsScr awakes with its player in
    // place.
    ads->player = ad;
    root->SetActive(true);
    return ads;
}

}  // namespace game
