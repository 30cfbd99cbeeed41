/*
 * Builds the garage's menu canvas, from the camera pad at the bottom of the pile to the panels
 * that open over it. The builders run in a fixed order for two reasons: later widgets lie over
 * earlier ones, and some builders add to widgets that an earlier one made. Click handlers hold
 * BuildVehicle, the menu and the panels weakly and pass each click on to them. Panels that open on
 * demand are filled first and hidden at the end. Without a BuildVehicle on the menu's object, the
 * tabs, shop, turning buttons, play button and tools are left out.
 */
#include "game/scenes/garage_scene_layout.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/animator_state_color.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/block_catalog.h"
#include "game/core/touch_target.h"
#include "game/garage/block_icons.h"
#include "game/garage/build_vehicle.h"
#include "game/garage/button_block.h"
#include "game/menu/menu_ui.h"
#include "game/menu/prompt_queue.h"
#include "game/menu/widget_kit.h"
#include "game/modes/derby_level_caption.h"
#include "game/progression/prize_sprites.h"
#include "game/scenes/garage_cards_layout.h"
#include "game/scenes/garage_layout_progression.h"
#include "game/scenes/garage_range_button.h"
#include "game/scenes/garage_replay_list.h"
#include "game/scenes/garage_server_panel.h"
#include "game/scenes/garage_services_layout.h"
#include "game/scenes/garage_tools_layout.h"
#include "game/scenes/garage_web_services_layout.h"
#include "game/services/web_service_settings.h"
#include "game/vehicle/virtual_joystick.h"

using namespace engine;

namespace game {

using namespace widgets;

namespace {

constexpr float kStrip = 80;  // height of the bottom strip's widgets
constexpr float kMargin = 6;
constexpr float kPaletteButton = 80;
// Block icons come at their native size (BlockIcons::kIconSize, then the button's own 0.75);
// the icon objects' scale brings them to these sizes in the palette and the shop.
constexpr float kPaletteIcon = 52;
// The play button is narrower by touch, leaving the palette room beside the wider tabs.
inline float kPlayWidth() {
    return touch::Pick(200, 180);
}
constexpr float kShopIcon = 80;

// Indexed by the number of a BlockType, like the captions below, so both tables must follow the
// enum's order. The empty entry keeps the place of the type that has no tab.
const char* const kTabNames[] = {"TabBlock",  "TabWheel", "TabWeapon", "TabUtilities",
                                 "TabBatary", "",         "TabRadar"};
const char* const kTabCaptions[] = {"text_tab_frame",     "text_tab_wheels",  "text_tab_weapons",
                                    "text_tab_utilities", "text_tab_battery", "",
                                    "text_tab_radar"};

// Palette strip: one button per catalogue block but the cabin, icon first, count second.
void BuildPalette(GameObject* canvas) {
    // By touch the one row of tabs is wider: the palette starts right of it.
    GameObject* list =
        touch::Layout()
            ? Node("PanelBlockList", canvas, {0, 0}, {kMargin + 6 * (touch::kTarget + 4) + kMargin, kMargin},
                   {kPaletteButton, kStrip}, {0, 0})
            : Node("PanelBlockList", canvas, {0.5f, 0}, {0, kMargin}, {kPaletteButton, kStrip}, {0.5f, 0});
    auto* layout = list->AddComponent<ui::HorizontalLayoutGroup>();
    layout->spacing = kMargin;
    for (const std::string& name : BlockCatalog::Names()) {
        auto definition = BlockCatalog::Find(name);
        // A name without a definition is passed over like the cabin.
        if (!definition || (*definition)->typeBlock.blockType == BlockType::Cabina) continue;
        GameObject* obj = GameObject::Create(name, &list->transform());
        ui::RectOf(obj)->sizeDelta = {kPaletteButton, kStrip};
        obj->AddComponent<ui::Image>()->color = kButton;
        // The icon's picture comes from BlockIcons when a renderer exists; headless runs
        // keep a blank sprite of the same size so the layout is the same.
        const std::string sprite = BlockIcons::SpriteName(name);
        // Only a missing sprite is registered, so a rendered picture is not replaced by the blank
        // one.
        if (!ui::Sprites::Get(sprite))
            ui::Sprites::Register(sprite, BlockIcons::kIconSize, BlockIcons::kIconSize);
        GameObject* icon = Node("Icon", obj, {0.5f, 0.5f}, {0, -12}, {kPaletteIcon, kPaletteIcon});
        // Lets clicks on the icon reach the button beneath it.
        icon->AddComponent<ui::Image>()->raycastTarget = false;
        // Divides out both the native size and the button's own scale, so the icon ends up 52
        // units wide whatever those two are.
        const float iconScale = kPaletteIcon / (BlockIcons::kIconSize * ButtonBlock::kIconScale);
        icon->transform().SetLocalScale({iconScale, iconScale, 1});
        Label("Count", obj, {1, 0}, {-12, 12}, {24, 22}, "0", 18);
        // Above the icon; long names take two smaller lines.
        ui::Text* caption = Label("Name", obj, {0.5f, 1}, {0, -13}, {kPaletteButton - 4, 26},
                                  Key("block_" + name, (*definition)->nameBlock), 12);
        caption->resizeTextForBestFit = true;
        auto* button = obj->AddComponent<ButtonBlock>();
        button->typeBlock = (*definition)->typeBlock;
        // This is the catalogue's key; the definition's own nameBlock serves only as the caption's
        // fallback text.
        button->nameBlock = name;
        button->spriteBlock = sprite;
    }
}

const Color kTabChosen{0.2f, 0.45f, 0.7f, 0.95f};

void BuildTabs(BuildVehicle& build, GameObject* canvas) {
    // Two rows of three at the bottom-left, inside the bottom strip; by touch one row of six
    // finger-sized tabs, which the strip's height still holds.
    const bool oneRow = touch::Layout();
    const float tabWidth = oneRow ? touch::kTarget : 82.0f;
    // BuildPalette works out its left edge by touch from the same six steps of kTarget + 4, so a
    // new tab width or gap must be changed there too.
    const float step = tabWidth + 4;
    GameObject* tabs =
        Node("PanelTypeBlock", canvas, {0, 0}, {kMargin, kMargin}, {(oneRow ? 6 : 3) * step, kStrip}, {0, 0});
    Weak<BuildVehicle> b(&build);
    // The chosen tab is lit; the garage starts on the frames.
    auto tabImages = std::make_shared<std::vector<Weak<ui::Image>>>();
    // Every tab's listener shares this one list, which therefore outlives the function and also
    // holds the tabs added after the listener. Lighting one tab puts all others back to the plain
    // colour; a null choice would leave none lit.
    auto light = [tabImages](const ui::Image* chosen) {
        for (const auto& image : *tabImages)
            if (ui::Image* i = image.get()) i->color = i == chosen ? kTabChosen : kButton;
    };
    // Counts the tabs made, while kind counts the block types, so the skipped cabin leaves no hole
    // in the rows.
    int slot = 0;
    for (int kind = 0; kind < kBlockTypeCount; ++kind) {
        if (static_cast<BlockType>(kind) == BlockType::Cabina) continue;
        const int column = oneRow ? slot : slot % 3;
        // Without touch the step is 86: slots 0 to 2 stand at x 43, 129 and 215 on the upper row,
        // and slot 3 starts the lower one at 43, 20.
        const float x = step / 2 + step * static_cast<float>(column);
        const float y = oneRow ? kStrip / 2 : (slot < 3 ? 60.0f : 20.0f);
        ui::Button* tab =
            Button(kTabNames[kind], tabs, {0, 0}, {x, y}, {tabWidth, 36}, Key(kTabCaptions[kind]), [b, kind] {
                if (b) b->ChooseTab(static_cast<BlockType>(kind));
            });
        auto* image = tab->GetComponent<ui::Image>();
        tabImages->emplace_back(image);
        Weak<ui::Image> self(image);
        // A second listener on the same click: the tab's own handler chooses the type, this one
        // moves the light.
        tab->onClick.AddListener([light, self] { light(self.get()); });
        // Tabs made later in the loop start in the plain colour, so lighting this one now is
        // enough.
        if (static_cast<BlockType>(kind) == BlockType::Block) light(image);
        if (oneRow) {
            Caption(tab)->fontSize = 15;
            Caption(tab)->resizeTextForBestFit = true;
        }
        ++slot;
    }
}

// Makes the shop for one block: name, icon, parameter rows, and buttons to buy and sell. The texts
// start empty and are filled when a block is shown.
void BuildBuyPanel(BuildVehicle& build, GameObject* canvas) {
    // Top right under the money and the free reward, clear of the play button and of the
    // mode choice on a 16:9 screen.
    GameObject* panel =
        Panel("PanelBuyBlock", canvas, {1, 1}, {-kMargin, touch::Pick(-110, -132)}, {300, 420}, {1, 1});
    Weak<BuildVehicle> b(&build);
    Label("textNameBlock", panel, {0.5f, 1}, {0, -24}, {220, 30}, "", 24);
    GameObject* iconObj = Node("iconBlock", panel, {0.5f, 1}, {0, -88}, {kShopIcon, kShopIcon});
    // No button scale applies here, unlike in the palette, so only the native size is divided out.
    const float iconScale = kShopIcon / BlockIcons::kIconSize;  // shown at its native size
    iconObj->transform().SetLocalScale({iconScale, iconScale, 1});
    iconObj->AddComponent<ui::Image>()->raycastTarget = false;
    // Eight rows of 24 with 2 between them need 26 each, 208 in all, and end 338 below the panel's
    // top. The buy and sale buttons begin at 355.
    GameObject* rows = Node("Parameters", panel, {0.5f, 1}, {0, -130}, {280, 8 * 26.0f}, {0.5f, 1});
    auto* column = rows->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 2;
    for (int i = 0; i < 8; ++i) {
        GameObject* row = GameObject::Create("Parameter_" + std::to_string(i), &rows->transform());
        ui::RectOf(row)->sizeDelta = {280, 24};
        Label("Name", row, {0, 0.5f}, {90, 0}, {180, 24}, "", 18, ui::TextAnchor::MiddleLeft);
        Label("Value", row, {1, 0.5f}, {-45, 0}, {90, 24}, "", 18, ui::TextAnchor::MiddleRight);
        // Rows start hidden, so whoever fills one has to switch it on as well.
        row->SetActive(false);
    }
    Button(
        "ButtonBuyBlok", panel, {0.5f, 0}, {-72, 40}, {136, 50}, "",
        [b] {
            if (b) b->BuyBlock();
        },
        "textBuy", kAccent);
    // Over the buy and sale buttons it answers, clear of the parameter rows.
    GameObject* confirm = Panel("PanelConfirmSale", panel, {0.5f, 0}, {0, 78}, {290, 150});
    Label("textSale", confirm, {0.5f, 1}, {0, -35}, {270, 40}, "", 22);
    Button("ButtonConfirmSale", confirm, {0.5f, 0}, {-70, 40}, {130, 50}, Key("text_btn_sell"), [b] {
        if (b) b->SellBlock();
    });
    Weak<GameObject> confirmRef(confirm);
    Button("ButtonCancelSale", confirm, {0.5f, 0}, {70, 40}, {130, 50}, Key("text_btn_cancel"), [confirmRef] {
        if (confirmRef) confirmRef->SetActive(false);
    });
    confirm->SetActive(false);
    // Only opens the question; nothing is sold until it is confirmed. The question is built before
    // this button because the handler needs a reference to it.
    Button("ButtonSale", panel, {0.5f, 0}, {72, 40}, {136, 50}, "$ ->", [confirmRef] {
        if (confirmRef) confirmRef->SetActive(true);
    });
    Weak<GameObject> panelRef(panel);
    // Half the grown button plus 4, so its edge stays 4 inside the panel's corner.
    const float closeInset = touch::Pick(22, 4 + touch::kTarget / 2);  // inside the panel
    Button("ButtonCloseBuyBlock", panel, {1, 1}, {-closeInset, -closeInset}, {36, 36}, "✕", [panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    // The sale and close buttons were made after the question and would otherwise lie over it.
    confirm->transform().SetSiblingIndex(static_cast<int>(panel->transform().childCount()));  // on top
    panel->SetActive(false);
}

void BuildRotationPanel(BuildVehicle& build, GameObject* canvas) {
    // By touch the turning buttons stand in a narrow column left of the shop, which the
    // taller buttons would otherwise reach on a wide phone.
    const bool byTouch = touch::Layout();
    const float buttonWidth = byTouch ? touch::kTarget : 150;
    // Without touch four steps of 72 take 288 of the panel's 300, with the buttons centred at -40,
    // -112, -184 and -256. By touch the panel's height follows from the step.
    const float buttonStep = byTouch ? touch::kTarget + 8 : 72;
    const Vector2 panelSize = byTouch ? Vector2{buttonWidth + 16, 4 * buttonStep + 8} : Vector2{180, 300};
    // The 300 is the width of the shop panel, so by touch this panel ends one margin left of it;
    // the two numbers must change together.
    const float panelX = byTouch ? -(kMargin + 300 + kMargin) : -kMargin;
    GameObject* panel = Panel("PanelRotationBlock", canvas, {1, 0.5f}, {panelX, 0}, panelSize, {1, 0.5f});
    Weak<BuildVehicle> b(&build);
    struct Action {
        const char* name;
        Words caption;
        std::function<void(BuildVehicle&)> handler;
    };
    // In order from top to bottom; the first one gets the accent colour.
    const Action actions[] = {
        {"ButtonConfirmBlock", "OK", [](BuildVehicle& v) { v.ConfirmBlock(); }},
        {"ButtonRotateLeft", "<-", [](BuildVehicle& v) { v.TurnBlock(Turn::Left); }},
        {"ButtonRotateRight", "->", [](BuildVehicle& v) { v.TurnBlock(Turn::Right); }},
        {"ButtonDeleteBlock", Key("text_btn_remove"), [](BuildVehicle& v) { v.DeleteBlock(); }},
    };
    for (size_t i = 0; i < std::size(actions); ++i) {
        const Action& a = actions[i];
        // The handler is copied into the click, since the actions array ends with this function.
        Button(
            a.name, panel, {0.5f, 1}, {0, -4 - buttonStep / 2 - buttonStep * static_cast<float>(i)},
            {buttonWidth, 60}, a.caption,
            [b, handler = a.handler] {
                if (b) handler(*b);
            },
            "Text", i == 0 ? kAccent : kButton);
    }
    panel->SetActive(false);
}

// Lists the vehicle's six figures, each a caption on the left and a value on the right. The
// value's label carries the plain name and starts at "0".
void BuildFigures(GameObject* canvas) {
    GameObject* panel =
        Panel("PanelCharacteristicVehicle", canvas, {0, 1}, {kMargin, -kMargin}, {250, 190}, {0, 1});
    struct Row {
        const char* caption;
        const char* name;
    };
    const Row rows[] = {{"text_figure_mass", "textMass"},     {"text_figure_armour", "textArmor"},
                        {"text_figure_speed", "textSpeed"},   {"text_figure_attack", "textAttack"},
                        {"text_figure_energy", "textEnergy"}, {"text_figure_blocks", "textNumberBlock"}};
    // Rows stand at -20, -49, -78, -107, -136 and -165. The slots layout puts its "+" button at
    // -165 beside the block count, so a new step or row order has to be carried over there.
    float y = -20;
    for (const Row& r : rows) {
        Label(std::string("Caption_") + r.name, panel, {0, 1}, {60, y}, {110, 26}, Key(r.caption), 18,
              ui::TextAnchor::MiddleLeft);
        Label(r.name, panel, {1, 1}, {-70, y}, {130, 26}, "0", 18, ui::TextAnchor::MiddleRight);
        y -= 29;
    }
}

// What the free reward gives: a loot box, shown beside its count.
void AddFreeRewardBox(MenuUI& menu) {
    // The button comes from the top bar, so this has to run after BuildTopBar; without the button
    // no box is drawn.
    GameObject* free = menu.freeRewardButton();
    if (!free) return;
    PrizeSprites::Register();
    GameObject* box = Node("ImageFreeBox", free, {1, 0.5f}, {-22, 0}, {34, 34});
    auto* boxImage = box->AddComponent<ui::Image>();
    boxImage->sprite = PrizeSprites::kLootBox;
    // A click on the picture counts as a click on the button under it.
    boxImage->raycastTarget = false;
}

// Makes the play and reset buttons in the bottom strip, then the mode choice and the server panel.
// Play and the mode buttons all go through StartMode and differ only in the mode they pass.
void BuildPlay(MenuUI& menu, BuildVehicle& build, GameObject* canvas) {
    Weak<BuildVehicle> b(&build);
    Weak<MenuUI> m(&menu);
    Button(
        "ButtonPlay", canvas, {1, 0}, {-kMargin - kPlayWidth() / 2, kMargin + kStrip / 2},
        {kPlayWidth(), kStrip}, Key("btn_play"),
        [b] {
            if (b) b->StartMode(Mode::Play);
        },
        "text_btn_play", kAccent);
    const float resetWidth = touch::Pick(60, touch::kTarget);
    // Stands left of the play button: without touch that one's edge is at -206, a gap of 34
    // follows, and this button covers -300 to -240. By touch the gap shrinks to 4.
    Button("ButtonResetVehicle", canvas, {1, 0},
           {-kMargin - kPlayWidth() - touch::Pick(34, 4) - resetWidth / 2, kMargin + kStrip / 2},
           {resetWidth, kStrip}, "↻", [b] {
               if (b) b->ReloadVehicle();
           });

    GameObject* modes = Panel("PanelSelectTypeGame", canvas, {0.5f, 0.5f}, {0, 10}, {640, 430});
    Label("text_type_game", modes, {0.5f, 1}, {0, -32}, {600, 40}, Key("text_type_game"), 28);
    struct ModeButton {
        const char* name;
        const char* caption;  // a key of the text table
        Mode mode;
    };
    const ModeButton buttons[] = {{"ButtonMap", "text_mode_map", Mode::Map},
                                  {"ButtonDerby", "text_mode_derby", Mode::Derby},
                                  {"ButtonMirror", "text_mode_mirror", Mode::Mirror},
                                  {"ButtonOnline", "text_mode_online", Mode::Online},
                                  {"ButtonPvp", "text_mode_pvp", Mode::PlayerVersusPlayer}};
    // The upper row stands at x -205, 0 and 205, the lower at -102.5 and 102.5. A sixth mode would
    // land at 307.5 and reach past the panel's edge at 320.
    for (size_t i = 0; i < std::size(buttons); ++i) {
        // Three on the upper row, two centred below.
        const float x =
            i < 3 ? -205.0f + 205.0f * static_cast<float>(i) : -102.5f + 205.0f * static_cast<float>(i - 3);
        const float y = i < 3 ? 60.0f : -40.0f;
        // Copied for the click handler, because the array is gone by the time of a click.
        const Mode mode = buttons[i].mode;
        ui::Button* button = Button(buttons[i].name, modes, {0.5f, 0.5f}, {x, y}, {190, 80},
                                    Key(buttons[i].caption), [b, mode] {
                                        if (b) b->StartMode(mode);
                                    });
        if (mode == Mode::Derby) AddDerbyLevelLabel(button->gameObject(), {0.5f, 0}, {0, 14}, 16);
    }
    // Both warnings share one place, 90 to 120 above the bottom edge, between the lower mode row
    // ending at 135 and the back button reaching up to 73.
    ui::Text* restriction =
        Label("textRestriction", modes, {0.5f, 0}, {0, 105}, {610, 30}, Key("textRestriction"), 18);
    restriction->color = Color{1, 0.4f, 0.3f, 1};
    FlashWarning(restriction, "animTextRestriction", 1.5f);  // one line names both limits
    ui::Text* notYet =
        Label("textNotAvailable", modes, {0.5f, 0}, {0, 105}, {610, 30}, Key("text_not_available_yet"), 18);
    notYet->color = Color{1, 0.85f, 0.3f, 1};
    FlashWarning(notYet, "animTextRestriction", 1.5f);
    // Going back is the menu's business, so this handler holds the menu and not BuildVehicle.
    Button(
        "ButtonBack", modes, {0.5f, 0}, {0, 45}, {200, 56}, Key("text_btn_back").Around("< ", ""),
        [m] {
            if (m) m->ButtonBack();
        },
        "text_btn_back");
    modes->SetActive(false);

    BuildServerPanel(menu, canvas);
}

}  // namespace

// Returns the canvas because the garage scene still adds the statistics panel to it and raises the
// options and loading covers to the top.
GameObject* BuildGarageMenuLayout(MenuUI& menu, GameObject& menuObject) {
    // May be null; the scene adds BuildVehicle to the rig before calling this, so that the widgets
    // depending on it are made.
    BuildVehicle* build = menuObject.GetComponent<BuildVehicle>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    menu.UseCanvas(*canvas);

    // The camera pad lies under everything else: a drag on the empty view turns the camera.
    GameObject* padObj = GameObject::Create("RotationJoystick", &canvas->transform());
    ui::RectOf(padObj)->Stretch(0, 96, 0, 0);
    // Invisible, but it gives drags on the empty view something to hit.
    padObj->AddComponent<ui::Image>()->color = Color::Clear();
    auto* pad = padObj->AddComponent<VirtualJoystick>();
    pad->Rotation = true;

    BuildFigures(canvas);
    menu.BuildTopBar(*canvas);
    // Runs after the top bar, which makes the button it decorates.
    AddFreeRewardBox(menu);
    BuildPalette(canvas);
    if (build) {
        BuildTabs(*build, canvas);
        BuildBuyPanel(*build, canvas);
        BuildRotationPanel(*build, canvas);
        BuildPlay(menu, *build, canvas);
        // Runs after BuildPlay, because the button goes into the mode choice made there.
        AddRangeButton(menu);
    }
    // Starts 95 above the canvas's bottom edge, just over the strip that ends at 86.
    ui::Text* maxBlock =
        Label("textMaxBlock", canvas, {0.5f, 0}, {0, 110}, {500, 30}, Key("text_block_limit"), 22);
    maxBlock->color = Color{1, 0.4f, 0.3f, 1};
    FlashWarning(maxBlock, "maxBlock", 1.0f);
    BuildGarageSlotsLayout(menu, menuObject, canvas);
    BuildDailyTasksLayout(menuObject, canvas);
    BuildLootBoxLayout(menu, menuObject, canvas);
    BuildGiftRowLayout(menuObject, canvas);
    menu.BuildNamePanel(*canvas);
    if (build) BuildGarageToolsLayout(*build, canvas);
    BuildReplayList(menu, canvas);

    // Far larger than a canvas 1280 wide, so no edge of the garage shows round it.
    GameObject* load = Panel("PanelLoad", canvas, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    Label("text_load", load, {0.5f, 0.5f}, {0, 0}, {400, 50}, Key("text_load").Around("", " ..."), 30);
    load->SetActive(false);
    Label("TextTest", canvas, {0.5f, 1}, {0, -70}, {400, 24}, "", 16);

    BuildGarageServicesLayout(menu, menuObject, *canvas);
    // These widgets are made only when the web services have been configured.
    if (WebServiceSettings::configured) BuildGarageWebServices(menuObject, *canvas);

    // Takes the pointer itself, which can be null here, unlike the builders above that need a
    // reference.
    BuildGarageCards(menu, menuObject, *canvas, build);

    menu.LoadSounds();
    return canvas;
}

}  // namespace game
