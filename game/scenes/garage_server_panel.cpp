/*
 * Builds the window in which the player picks a server, together with the object that runs
 * GetListServers. BuildServerPanel creates the widgets, then hands the scrolling content, the menu
 * and the status text to GetListServers. The window starts closed; each time it is activated,
 * RefreshOnOpen calls UpdateServersInfo through a weak reference. The status text hangs on the
 * canvas instead, so closing the window does not hide it.
 */
#include "game/scenes/garage_server_panel.h"

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"
#include "game/online/get_list_servers.h"
#include "game/online/net_manager.h"

using namespace engine;

namespace game {

namespace {
using widgets::Key;

constexpr Vector2 kPanelSize{720, 470};
constexpr float kListTop = -70;
constexpr float kListHeight = 320;
constexpr float kColumnX = 590;  // centre of the right-hand column, from the panel's left edge

// Opening the panel asks for the list again.
class RefreshOnOpen : public Component {
public:
    std::function<void()> onOpen;
    std::string TypeName() const override { return "RefreshOnOpen"; }

protected:
    // Runs on every activation, not just the first, so a reopened panel asks again. An empty
    // onOpen is skipped.
    void OnEnable() override {
        if (onOpen) onOpen();
    }
};
}  // namespace

void BuildServerPanel(MenuUI& menu, GameObject* canvas) {
    // Opaque: it lies over the mode choice, which stays open under it.
    GameObject* servers = widgets::Panel("PanelSelectServer", canvas, {0.5f, 0.5f}, {0, 10}, kPanelSize,
                                         {0.5f, 0.5f}, widgets::kWindow);
    widgets::Label("textSelectServer", servers, {0.5f, 1}, {0, -32}, {600, 40}, Key("textSelectServer"), 28);

    // The list scrolls when it holds more than fit.
    const float listWidth = GetListServers::kButtonWidth + 20;
    GameObject* view =
        widgets::Node("ScrollServers", servers, {0, 1}, {20, kListTop}, {listWidth, kListHeight}, {0, 1});
    view->AddComponent<ui::Image>()->color = widgets::kTrack;
    view->AddComponent<ui::RectMask>();
    // Starts with no height and is pinned by its top edge to the top of the view, so any height it
    // gains extends downwards.
    GameObject* content =
        widgets::Node("panelListServer", view, {0.5f, 1}, {0, 0}, {listWidth, 0}, {0.5f, 1});
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = ui::RectOf(content);
    // A child of the view and not of the content, so it stays centred while the list scrolls. It
    // takes no raycasts, which leaves presses to what lies under it.
    ui::Text* loading = widgets::Label("ImageLoadingList", view, {0.5f, 0.5f}, {0, 0}, {listWidth, 40},
                                       Key("text_load", "Loading..."), 22);
    loading->raycastTarget = false;

    // Turns the distance from the left edge into an offset from the centre, because the column's
    // widgets anchor at x 0.5: 590 - 720 / 2 = 230.
    const float column = kColumnX - kPanelSize.x / 2;
    widgets::Label("textServersInfo", servers, {0.5f, 1}, {column, -120}, {230, 80}, "", 22);
    ui::Button* connect =
        widgets::Button("ButtonConnect", servers, {0.5f, 1}, {column, -210}, touch::Size({220, 64}),
                        Key("text_btn_connect"), {}, "text_btn_connect", widgets::kAccent);
    connect->gameObject()->SetActive(false);

    GameObject* update = widgets::Panel("PanelUpdateGame", servers, {0.5f, 1}, {column, -300}, {240, 150},
                                        {0.5f, 0.5f}, widgets::kCard);
    widgets::Stretched("TextUpdateInfo", update, "", 18);
    update->SetActive(false);

    Weak<MenuUI> m(&menu);
    widgets::Button("ButtonBackServer", servers, {0.5f, 0}, {0, 40}, touch::Size({200, 56}), "<", [m] {
        if (m) m->ButtonBack();
    });

    // Over the garage, not in the panel: it also says how the last battle ended.
    ui::Text* status = widgets::Label("textOnlineStatus", canvas, {0.5f, 1}, {0, -116}, {900, 34}, "", 22);
    status->color = Color{1, 0.85f, 0.35f, 1};
    status->raycastTarget = false;
    status->gameObject()->SetActive(false);

    // Created without a parent, so deactivating the panel leaves this object and its component
    // active.
    GameObject* listObj = GameObject::Create("GetListServers");
    auto* list = listObj->AddComponent<GetListServers>();
    list->panelListServer = content;
    list->menuUI = &menu;
    list->textOnlineStatus = status;

    // Closed before RefreshOnOpen is added, so that component is first enabled when the panel
    // opens, by which time onOpen is set.
    servers->SetActive(false);
    Weak<GetListServers> listRef(list);
    servers->AddComponent<RefreshOnOpen>()->onOpen = [listRef] {
        if (listRef) listRef->UpdateServersInfo();
    };
    // The connection outlives the garage; the connect button starts it.
    NetManager::Ensure();
}

}  // namespace game
