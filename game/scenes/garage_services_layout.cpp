/*
 * Builds the garage's options window, rating card and consent card, and attaches the components
 * that drive them to the menu object. Each builder adds its component first, creates the widgets,
 * and stores in the component's fields those it has to reach later. Button and slider callbacks go
 * the other way, calling the component through weak references, so a callback that outlives its
 * target does nothing. All three panels start hidden. Sizes and positions are chosen once, while
 * building, from the touch or desktop layout.
 */
#include "game/scenes/garage_services_layout.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/touch_target.h"
#include "game/menu/localization.h"
#include "game/menu/menu_ui.h"
#include "game/menu/options_game.h"
#include "game/menu/widget_kit.h"
#include "game/scenes/rewarded_ad_layout.h"
#include "game/services/gdpr_policy.h"
#include "game/services/rate_us.h"
#include "game/services/service_settings.h"

using namespace engine;

namespace game {

namespace {

using widgets::Button;
using widgets::Key;
using widgets::Label;
using widgets::Node;
using widgets::Panel;

constexpr float kMargin = 6;
const Color kStarFill{1, 0.78f, 0.15f, 1};
const Color kTrack{0.3f, 0.32f, 0.36f, 1};
constexpr float kMusicSeconds = 8;  // length of the silent stand-in when no music was made

// Rows of the options window from its top edge; by touch the rows are a grown button apart.
struct OptionsRows {
    // Apart from height, these are the vertical positions of the row centres. Those measured from
    // the top edge are negative and those from the bottom edge positive, matching the anchors the
    // widgets are given.
    float height, graphics, quality, audio, sound, volume;
    float language, privacy;  // from the bottom edge
};
constexpr OptionsRows kDesktopRows{470, -80, -125, -180, -225, -280, 105, 40};
// The two groups of rows are measured from opposite edges, so height sets the gap between them.
// Here volume lies 620 - 350 = 270 above the bottom and language 125, which leaves 145 between
// their centres; on the desktop it is 190 against 105, or 85. Check this gap when changing any of
// the three values.
constexpr OptionsRows kTouchRows{620, -90, -150, -205, -265, -350, 125, 45};
constexpr float kTrackHeight = 16;  // the volume bar as drawn; by touch the slider is pressed around it

// The consent and rating cards: at the left edge above the tabs; by touch right of the
// garage tools, clear of the grown buttons.
constexpr float kCardLeftByTouch = 340;
constexpr float kCardBottomByTouch = 120;
// Gives the position of a card's bottom left corner: both cards anchor and pivot at {0, 0}. They
// share this one place, so moving it moves both.
Vector2 CardPlace() {
    return touch::Layout() ? Vector2{kCardLeftByTouch, kCardBottomByTouch} : Vector2{kMargin, 96};
}

// Options: quality, music, volume, language and the privacy policy, over a shade.
void BuildOptions(MenuUI& menu, GameObject& menuObject, GameObject* canvas) {
    auto* options = menuObject.AddComponent<OptionsGame>();
    Weak<OptionsGame> o(options);
    Weak<MenuUI> m(&menu);

    // If no object has this name, dirLight is left as OptionsGame initialised it.
    if (GameObject* sun = menuObject.world()->FindObject("Directional Light", true))
        options->dirLight = sun->GetComponent<Light>();
    GameObject* musicObj = GameObject::Create("musicFon", &menuObject.transform());
    auto* music = musicObj->AddComponent<AudioSource>();
    AudioClipPtr clip = AudioClips::Get("music");
    // The source gets a clip in either case: when the lookup returns null, an 8 second one is
    // created under the same name.
    music->clip = clip ? clip : AudioClip::Create("music", kMusicSeconds);
    music->loop = true;
    options->musicFon = music;

    GameObject* root = widgets::Shade("PanelOptions", canvas);
    // The close button and the button that opens the window both capture this reference, so
    // neither keeps the window alive.
    Weak<GameObject> rootRef(root);
    const bool byTouch = touch::Layout();
    const OptionsRows rows = byTouch ? kTouchRows : kDesktopRows;
    GameObject* window = Panel("WindowOptions", root, {0.5f, 0.5f}, {0, 0}, {600, rows.height}, {0.5f, 0.5f},
                               widgets::kWindow);
    Label("textOptions", window, {0.5f, 1}, {0, -32}, {400, 40}, Key("textOptions"), 30);
    // Distance of the button's centre from both edges of the corner. On the desktop 30 leaves 30 -
    // 22 = 8 units beside a 44 unit button; by touch half a grown button plus 4 keeps it inside
    // the window.
    const float closeInset = touch::Pick(30, 4 + touch::kTarget / 2);
    Button(
        "ButtonCloseOptions", window, {1, 1}, {-closeInset, -closeInset}, {44, 44}, "✕",
        [rootRef] {
            if (rootRef) rootRef->SetActive(false);
        },
        "Text", widgets::kButton);

    Label("textGraphics", window, {0.5f, 1}, {0, rows.graphics}, {400, 30}, Key("textGraphics"), 22);
    // Keys, names and the index given to QualityGraphics go together by position: 0 is low, 1
    // medium, 2 high. Reordering one array without the other would put the wrong caption on a
    // button.
    const char* const qualityKeys[] = {"text_btn_low", "text_btn_medium", "text_btn_high"};
    const char* const qualityNames[] = {"ButtonLow", "ButtonMedium", "ButtonHigh"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -180, 0 and 180, so buttons 170 wide stand 10 apart.
        ui::Button* b = Button(qualityNames[i], window, {0.5f, 1},
                               {-180.0f + 180.0f * static_cast<float>(i), rows.quality}, {170, 46},
                               Key(qualityKeys[i]), [o, i] {
                                   if (o) o->QualityGraphics(i);
                               });
        // Pushed in loop order, so an entry's position in buttonGraphics equals the quality index
        // its button sends.
        options->buttonGraphics.push_back(b->gameObject()->GetComponent<ui::Image>());
    }

    Label("textAudio", window, {0.5f, 1}, {0, rows.audio}, {400, 30}, Key("textAudio"), 22);
    // Music switch: a box with a check mark, and its caption; by touch a finger's size.
    const float toggleSize = touch::Pick(40, touch::kTarget);
    // Leaves an even border around the mark: (40 - 26) / 2 = 7 units on the desktop and 13 by
    // touch.
    const float checkSize = touch::Pick(26, touch::kTarget - 26);
    GameObject* toggleObj = Panel("ToggleSound", window, {0.5f, 1}, {touch::Pick(-150, -170), rows.sound},
                                  {toggleSize, toggleSize}, {0.5f, 0.5f}, kTrack);
    GameObject* check = Panel("Checkmark", toggleObj, {0.5f, 0.5f}, {0, 0}, {checkSize, checkSize},
                              {0.5f, 0.5f}, widgets::kAccent);
    // The mark covers the middle of the box; without this it would take the presses meant for the
    // toggle beneath it.
    check->GetComponent<ui::Image>()->raycastTarget = false;
    auto* toggle = toggleObj->AddComponent<ui::Toggle>();
    toggle->graphic = check->GetComponent<ui::Image>();
    // Sets the starting state without raising onValueChanged, so building the window does not
    // count as the player switching the music on.
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.AddListener([o](bool on) {
        if (o) o->ButtonOnOffAudio(on);
    });
    options->ToggleSound = toggle;
    ui::Text* sound =
        Label("textSound", window, {0.5f, 1}, {-10, rows.sound}, {220, 36}, Key("textSound"), 22);
    sound->alignment = ui::TextAnchor::MiddleLeft;

    // Volume: a track, its fill and a handle. By touch the slider takes presses a finger's
    // height around the drawn track, and the handle is as tall.
    ui::Text* volume = Label("textVolume", window, {0.5f, 1}, {touch::Pick(-190, -215), rows.volume},
                             {160, 36}, Key("textVolume"), 22);
    volume->alignment = ui::TextAnchor::MiddleRight;
    const float sliderHeight = touch::Pick(kTrackHeight, touch::kTarget);
    // Margin above and below the drawn track that centres it in the slider's height. It is 0 on
    // the desktop, where both heights are 16.
    const float trackInset = (sliderHeight - kTrackHeight) / 2;
    // On the desktop this panel is itself the visible track. By touch it is transparent and only
    // takes the presses, so the bar has to be drawn by a separate child.
    GameObject* sliderObj = Panel("SliderVolume", window, {0.5f, 1}, {70, rows.volume}, {320, sliderHeight},
                                  {0.5f, 0.5f}, byTouch ? Color::Clear() : kTrack);
    if (byTouch) {
        // Created before the fill and the handle so that it is drawn beneath them.
        GameObject* track = GameObject::Create("Track", &sliderObj->transform());
        ui::RectOf(track)->Stretch(0, trackInset, 0, trackInset);
        auto* trackImage = track->AddComponent<ui::Image>();
        trackImage->color = kTrack;
        trackImage->raycastTarget = false;
    }
    // Has the same inset as the track, so the coloured part keeps the height of the bar and not
    // that of the press area.
    GameObject* fill = GameObject::Create("Fill", &sliderObj->transform());
    ui::RectOf(fill)->Stretch(0, trackInset, 0, trackInset);
    fill->AddComponent<ui::Image>()->color = widgets::kAccent;
    fill->GetComponent<ui::Image>()->raycastTarget = false;
    GameObject* handle =
        Node("Handle", sliderObj, {0, 0.5f}, {0, 0}, byTouch ? Vector2{40, touch::kTarget} : Vector2{26, 36});
    handle->AddComponent<ui::Image>()->color = Color::White();
    handle->GetComponent<ui::Image>()->raycastTarget = false;
    auto* slider = sliderObj->AddComponent<ui::Slider>();
    slider->fillRect = ui::RectOf(fill);
    slider->handleRect = ui::RectOf(handle);
    slider->onValueChanged.AddListener([o](float v) {
        if (o) o->SliderAudio(v);
    });
    options->SliderVolume = slider;

    // Language: the button cycles, the label names the language shown.
    Button(
        "ButtonChangeLang", window, {0.5f, 0}, {-130, rows.language}, {230, 50}, Key("btn_change_lang"),
        [] {
            // Looked up at each press instead of being captured, so a Localization created or
            // replaced later is still found; with none, the press does nothing.
            if (Localization* language = Localization::Current()) language->ChangeLang();
        },
        "text_btn_change_lang", widgets::kButton);
    menu.BuildLanguageName(*window, {0.5f, 0}, {120, rows.language});
    Button("ButtonPrivacyPolicy", window, {0.5f, 0}, {0, rows.privacy}, {420, 50},
           Key("text_btn_privacy_pol"), [] { GDPRPolicy::ReadPrivacyPolicy(); });
    root->SetActive(false);

    // Opens the panel: top right, left of the money.
    Button(
        "ButtonOptions", canvas, {1, 1}, {touch::Pick(-232, -236), touch::Pick(-30, -43)}, {52, 44}, "⚙",
        [rootRef] {
            if (rootRef) rootRef->SetActive(true);
        },
        "Text", widgets::kButton);
}

// The consent dialog: a card at the left edge, clear of the name panel and of the vehicle
// (by touch right of the garage tools, see CardPlace).
void BuildConsent(GameObject& menuObject, GameObject* canvas) {
    auto* policy = menuObject.AddComponent<GDPRPolicy>();
    Weak<GDPRPolicy> p(policy);
    // By touch taller and wider: the buttons stack a grown button apart under the text.
    const bool byTouch = touch::Layout();
    const Vector2 cardSize = byTouch ? Vector2{400, 400} : Vector2{300, 256};
    const Vector2 formSize = byTouch ? cardSize : Vector2{300, 300};
    // Button centres are measured upwards from the bottom edge of the form. By touch the lowest
    // one sits half a grown button plus 6 above it, and the step leaves 6 units between
    // neighbours.
    const float buttonLow = touch::Pick(32, 6 + touch::kTarget / 2);  // centre of the lowest button
    const float buttonStep = touch::Pick(44, touch::kTarget + 6);
    const float textWidth = cardSize.x - 20;
    GameObject* card = Panel("PanelPrivacyPolicy", canvas, {0, 0}, CardPlace(), cardSize, {0, 0});
    policy->PanelPrivacyPolicy = card;

    GameObject* ads = Node("FormAds", card, {0.5f, 0.5f}, {0, 0}, formSize);
    Label("textAdsTitle", ads, {0.5f, 1}, {0, -24}, {textWidth, 30}, Key("text_ads_consent_title"), 22);
    Label("textAdsConsent", ads, {0.5f, 1}, {0, -100}, {textWidth, 110}, Key("text_ads_consent"), 17)
        ->resizeTextForBestFit = true;
    const char* const adsButtons[] = {"ButtonAcceptAds", "ButtonDeclineAds", "ButtonNotNowAds"};
    const char* const adsKeys[] = {"text_btn_accept", "text_btn_decline", "text_btn_not_now"};
    // Matched by position with adsButtons and adsKeys; a change of order has to be made in all
    // three, or a button would send another button's answer.
    constexpr GDPRPolicy::AdsAnswer kAnswers[] = {
        GDPRPolicy::AdsAnswer::Accept, GDPRPolicy::AdsAnswer::Decline, GDPRPolicy::AdsAnswer::NotNow};
    for (int i = 0; i < 3; ++i)
        Button(
            adsButtons[i], ads, {0.5f, 0}, {0, buttonLow + buttonStep * static_cast<float>(2 - i)}, {240, 38},
            Key(adsKeys[i]),
            [p, answer = kAnswers[i]] {
                if (p) p->AnswerAds(answer);
            },
            "Text", i == 0 ? widgets::kAccent : widgets::kButton);
    policy->FormAds = ads;

    GameObject* gdpr = Node("FormGDPR", card, {0.5f, 0.5f}, {0, 0}, formSize);
    Label("textPrivacyTitle", gdpr, {0.5f, 1}, {0, -24}, {textWidth, 30}, Key("text_privacy_title"), 22);
    Label("textPrivacyInfo", gdpr, {0.5f, 1}, {0, -100}, {textWidth, 110}, Key("text_privacy_info"), 17)
        ->resizeTextForBestFit = true;
    Button("ButtonReadPolicy", gdpr, {0.5f, 0}, {0, buttonLow + 2 * buttonStep}, {240, 38},
           Key("text_btn_read_policy"), [] { GDPRPolicy::ReadPrivacyPolicy(); });
    Button(
        "ButtonAcceptPolicy", gdpr, {0.5f, 0}, {0, buttonLow + buttonStep}, {240, 38},
        Key("text_btn_accept_policy"),
        [p] {
            if (p) p->AcceptPrivacyPolicy();
        },
        "Text", widgets::kAccent);
    ui::Button* back =
        Button("ButtonBackPolicy", gdpr, {0.5f, 0}, {0, buttonLow}, {240, 38}, Key("text_btn_back"), [p] {
            if (p) p->BackToAdsForm();
        });
    policy->ButtonBack = back->gameObject();
    policy->FormGDPR = gdpr;
    // Both forms fill the same place in the card. This one is switched off on its own while the
    // ads form stays on, so activating the card alone shows the ads question first.
    gdpr->SetActive(false);
    card->SetActive(false);
}

// The rating prompt: five stars over a filled bar, submit and later, on the same card place
// as the consent dialog, which covers it until answered.
void BuildRateUs(GameObject& menuObject, GameObject* canvas) {
    auto* rate = menuObject.AddComponent<RateUs>();
    rate->url_game_rate_us_ios = ServiceSettings::storeUrl;
    Weak<RateUs> r(rate);
    // By touch the stars and buttons grow to a finger's size, the card with them.
    const bool byTouch = touch::Layout();
    GameObject* card = Panel("PanelRateUs", canvas, {0, 0}, CardPlace(),
                             byTouch ? Vector2{400, 300} : Vector2{300, 256}, {0, 0});
    Label("text_please_rate_us", card, {0.5f, 1}, {0, -50}, {touch::Pick(280, 380), 80},
          Key("text_please_rate_us"), 22)
        ->resizeTextForBestFit = true;
    // Sets the button size and the row width together: on the desktop five stars of 52 make a row
    // of 260 on a card 300 wide.
    const float starSize = touch::Pick(52, touch::kTarget);
    GameObject* stars =
        Panel("Stars", card, {0.5f, 0.5f}, {0, 10}, {5 * starSize, starSize}, {0.5f, 0.5f}, kTrack);
    // Created before the star buttons so that it lies behind them. Their backgrounds are clear,
    // which lets the bar show through around the glyphs.
    GameObject* fillObj = GameObject::Create("Image_star_fill", &stars->transform());
    ui::RectOf(fillObj)->Stretch();
    auto* fill = fillObj->AddComponent<ui::Image>();
    fill->color = kStarFill;
    // The bar is revealed from left to right and starts empty. It spans the whole row, so each
    // star stands for a fifth: an amount of 0.6 ends at the right edge of the third star.
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->raycastTarget = false;
    fill->SetFillAmount(0);
    rate->Image_star_fill = fill;
    for (int i = 0; i < 5; ++i) {
        ui::Button* star = Button(
            "ButtonStar" + std::to_string(i), stars, {0, 0.5f},
            {starSize * (static_cast<float>(i) + 0.5f), 0}, {starSize, starSize}, "★",
            [r, i] {
                // Sends a zero-based index, so the first star passes 0 and the fifth passes 4.
                if (r) r->button_rate(i);
            },
            "Text", Color::Clear());
        ui::Text* glyph = star->gameObject()->GetComponentInChildren<ui::Text>(true);
        glyph->fontSize = byTouch ? 50 : 36;
        glyph->color = Color{1, 1, 1, 0.9f};
    }
    rate->text_thank_you = Label("text_thank_you", card, {0.5f, 0.5f}, {0, touch::Pick(-38, -50)}, {280, 28},
                                 Key("text_thank_you"), 20);
    const float buttonY = touch::Pick(40, 6 + touch::kTarget / 2);
    // Half the distance between the two button centres. On the desktop they lie 140 apart, which
    // leaves 10 units between buttons 130 wide.
    const float buttonX = touch::Pick(70, 80);
    Button(
        "ButtonRateOk", card, {0.5f, 0}, {-buttonX, buttonY}, {130, 46}, Key("text_ok"),
        [r] {
            // Both buttons report to button_rate_ok, and the argument tells them apart: 0 for
            // submit, 1 for later.
            if (r) r->button_rate_ok(0);
        },
        "Text", widgets::kAccent);
    Button("ButtonRateLater", card, {0.5f, 0}, {buttonX, buttonY}, {130, 46}, Key("text_btn_later"), [r] {
        if (r) r->button_rate_ok(1);
    });
    card->SetActive(false);
    rate->PanelRateUs = card;
}

}  // namespace

// Nothing here looks for panels or components from an earlier call, so call it once for each menu
// object and canvas. The canvas has to exist already, as the panels are created as its children.
void BuildGarageServicesLayout(MenuUI& menu, GameObject& menuObject, GameObject& canvas) {
    EnsureRewardedAdObject();
    BuildOptions(menu, menuObject, &canvas);
    BuildRateUs(menuObject, &canvas);
    BuildConsent(menuObject, &canvas);  // drawn over the rating card until answered
}

}  // namespace game
