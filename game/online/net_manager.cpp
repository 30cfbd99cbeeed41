/*
 * Runs one client connection from the garage's connect button to the return from battle.
 * ClientStart creates the client; after that Update polls it each frame, binds the buttons of
 * newly loaded scenes and carries out a delayed exit, while OnSceneLoaded refreshes the scene
 * flags and drops connections that no longer fit the scene. Whether client_ is set decides whether
 * a new join may start, so each way out goes through its reset. A connection that ends by itself
 * leaves its explanation in leaveReason_, which survives the scene change.
 */
#include "game/online/net_manager.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/net/network_manager.h"
#include "engine/ui/button.h"
#include "game/core/plain_text.h"
#include "game/menu/localized_text.h"
#include "game/menu/menu_ui.h"
#include "game/modes/ui_element.h"
#include "game/online/get_list_servers.h"
#include "game/online/online_vehicle_template.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_life.h"

using namespace engine;

namespace game {

namespace {
// Set in Awake and again on every scene load; OnDestroy clears it only if it still points to the
// instance being destroyed.
NetManager* current = nullptr;
constexpr const char* kObjectName = "NetManager";
constexpr float kConnectingSeconds = 60;  // longer than the library waits for an answer

ui::Button* ButtonOf(GameObject* obj) {
    return obj ? obj->GetComponent<ui::Button>() : nullptr;
}

GameObject* ExitButtonOf(const UIelement& hud) {
    GameObject* canvas = hud.Canvas();
    Transform* exit = canvas ? canvas->transform().Find("ButtonExit") : nullptr;
    return exit ? exit->gameObject() : nullptr;
}

// The server's own words, on one line and bounded; shown as plain text.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        // The limit counts raw bytes, before escaping. Each control byte becomes one space, so a
        // line break of two bytes leaves two spaces.
        if (line.size() >= NetManager::kMaxReasonBytes) break;
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    // Never end inside a UTF-8 sequence.
    size_t end = line.size();
    while (end > 0 && (static_cast<unsigned char>(line[end - 1]) & 0xC0) == 0x80) --end;
    if (end > 0 && static_cast<unsigned char>(line[end - 1]) >= 0xC0) line.resize(end - 1);
    return PlainText::Escape(line);
}
}  // namespace

NetManager* NetManager::Current() {
    return current;
}

NetManager& NetManager::Ensure() {
    if (current) return *current;
    GameObject* obj = GameObject::Create(kObjectName);
    DontDestroyOnLoad(obj);
    return *obj->AddComponent<NetManager>();
}

void NetManager::Awake() {
    current = this;
    sceneListener_ =
        SceneManager::AddSceneLoadedListener([this](const Scene& scene) { OnSceneLoaded(scene); });
    // Sets the flags for the scene that is already active instead of waiting for the next load.
    OnSceneLoaded(SceneManager::GetActiveScene());
}

void NetManager::OnDestroy() {
    // The listener holds this, so it must be removed before the object goes.
    SceneManager::RemoveSceneLoadedListener(sceneListener_);
    StopClient();
    if (current == this) current = nullptr;
}

void NetManager::OnSceneLoaded(const Scene& scene) {
    menuScene = scene.buildIndex() == kMenuSceneIndex;
    // Server picks between index 1 and index 4 here, at load time; changing it later does not
    // update mapScene until another scene loads.
    mapScene = scene.buildIndex() == (Server ? kServerMapSceneIndex : kMapSceneIndex);
    current = this;
    // Drops a pending exit, so a timer started in one battle cannot fire in the next scene.
    leaveAt_ = -1;
    // Every way back to the garage ends the battle's connection (the pause menu's exit too).
    if (menuScene && client_ && client_->everConnected()) StopClient();
    // A derby started while the join waited must not be ended by the server's answer.
    if (!mapScene) CancelJoin("another scene");
}

void NetManager::SetConfClient(const std::string& adress, const std::string& port) {
    if (LocalGame) return;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end check rejects trailing characters: "7777x" parses as 7777 but stops before the x.
    // "70000" parses whole and fails the range, and an empty string fails with an error code. Both
    // fields are written only after this, so address and port change together.
    if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
        Log::Warning("NetManager: not a port: " + port);
        return;
    }
    AddresServer = adress;
    hostPort = static_cast<uint16_t>(value);
}

// True from the creation of the client until it first connects or gives up; CancelJoin relies on
// this to leave an established connection alone.
bool NetManager::connecting() const {
    return client_ && !client_->everConnected() && !client_->disconnected();
}

void NetManager::ClientStart() {
    if (client_ || AddresServer.empty()) return;  // joining already, or nothing chosen
    if (NetworkManager::Current()) {
        Log::Warning("NetManager: another connection is open");
        return;
    }
    leaveReason_.clear();
    // Registers the path that playerTemplate names below, before the client starts.
    OnlineVehicleTemplate::Register();
    World* world = gameObject()->world();
    client_ = std::make_unique<NetworkManager>(*world);
    client_->playerTemplate = OnlineVehicleTemplate::kPath;
    client_->gameVersion = BB_VERSION;
    std::string error;
    if (!client_->StartClient(AddresServer, hostPort, error)) {
        Log::Error("connect " + AddresServer + ":" + std::to_string(hostPort) + ": " + error);
        // Without this reset the check at the top would refuse every later attempt.
        client_.reset();
        leaveReason_ =
            LocalizedText::TextOr("text_failed_to_connect_to_server", "Could not connect to the server");
        if (GetListServers* list = GetListServers::Current()) list->ShowStatus(leaveReason_);
        return;
    }
    Log::Info("connecting to " + AddresServer + ":" + std::to_string(hostPort));
    if (MenuUI* menu = menuUI.get()) {
        menu->modes().ShowConnect(false);
    }
    if (GetListServers* list = GetListServers::Current())
        list->ShowStatus(LocalizedText::TextOr("text_connecting_to_server", "Connecting to the server..."),
                         kConnectingSeconds);
}

void NetManager::DisconnectGame() {
    // The client goes once the garage is loaded, outside the frame's event handling.
    SceneManager::LoadScene("garage");
}

void NetManager::LeaveBattle() {
    // A second press is ignored, so it cannot push the deadline back.
    if (leaving() || !mapScene) return;
    UIelement* hud = uIelement.get();
    VehicleController* own = hud ? hud->PlayerVehicle() : nullptr;
    const bool standing = own && !own->life().destroyed();
    Log::Info(standing ? "leaving the battle: the vehicle is destroyed first" : "leaving the battle");
    // Only sets the deadline; Update does the leaving. At 50 s a standing vehicle gives 51 s,
    // while without one the deadline is 50 s and has passed by the next check.
    leaveAt_ = Time::realtimeSinceStartup + (standing ? kLeaveSeconds : 0.0f);
}

void NetManager::CancelJoin(const std::string& why) {
    if (!connecting()) return;
    Log::Info("join called off: " + why);
    StopClient();
    if (GetListServers* list = GetListServers::Current()) list->ShowStatus("");
}

void NetManager::StopClient() {
    if (!client_) return;
    client_.reset();  // says goodbye to the server
    Log::Info("left the server");
}

// Tells three endings apart: refused with the server's words, never connected and no words given,
// or lost after having connected. In the last case the words are added only if there are any, as
// in "... was lost (server full)".
std::string NetManager::ReasonOf(const NetworkManager& client) {
    const std::string said = client.refusal().empty() ? "" : " (" + OneLine(client.refusal()) + ")";
    if (!client.everConnected()) {
        if (!client.refusal().empty())
            return LocalizedText::TextOr("text_server_refused", "The server did not let the game in") + said;
        return LocalizedText::TextOr("text_failed_to_connect_to_server", "Could not connect to the server");
    }
    return LocalizedText::TextOr("text_connection_lost", "The connection to the server was lost") + said;
}

void NetManager::WatchConnection() {
    if (!client_ || !client_->disconnected()) return;
    // Must come before StopClient, because the reason is read from the client that StopClient
    // destroys.
    leaveReason_ = ReasonOf(*client_);
    Log::Warning("NetManager: " + leaveReason_);
    StopClient();
    if (menuScene) {
        // Still in the garage: the attempt failed, say so here.
        if (GetListServers* list = GetListServers::Current()) {
            list->ShowStatus(leaveReason_);
            // Once the list has shown the reason it is used up; without a list it stays available
            // through leaveReason().
            leaveReason_.clear();
        }
        if (MenuUI* menu = menuUI.get()) {
            // Undoes the ShowConnect(false) of ClientStart.
            menu->modes().ShowConnect(true);
        }
        return;
    }
    // leaveReason_ is kept through this load, so the garage can still read why the battle ended.
    SceneManager::LoadScene("garage");
}

void NetManager::BindButtons() {
    // The weak reference is empty again once its HUD is destroyed, so each battle's HUD is bound
    // once, on the first frame it is found.
    if (mapScene && !Server && !uIelement) {
        if (UIelement* hud = UIelement::OfMainCamera()) {
            uIelement = hud;
            if (ui::Button* exit = ButtonOf(ExitButtonOf(*hud))) {
                exit->onClick.RemoveAllListeners();
                // The button may outlive this component, so its listener holds a weak reference
                // and does nothing once that is empty.
                Weak<NetManager> self(this);
                exit->onClick.AddListener([self] {
                    if (self) self->DisconnectGame();
                });
            }
        }
    }
    if (menuScene && !menuUI) {
        if (MenuUI* menu = MenuUI::OnMainCamera()) {
            menuUI = menu;
            if (ui::Button* connect = menu->modes().connectButton()) {
                Weak<NetManager> self(this);
                connect->onClick.AddListener([self] {
                    if (self) self->ClientStart();
                });
            }
        }
    }
}

void NetManager::Update() {
    BindButtons();
    GameObject* serverList = menuScene && menuUI ? menuUI->modes().serverChoice() : nullptr;
    // Runs before WatchConnection: a join the player gave up has no client left by then and is not
    // reported as a failure.
    if (serverList && !serverList->activeSelf()) CancelJoin("the server list was closed");
    WatchConnection();
    if (leaving() && Time::realtimeSinceStartup >= leaveAt_) {
        // Reset first, so the following frames do not ask for the garage again while it loads.
        leaveAt_ = -1;
        DisconnectGame();
    }
}

void NetManager::Inspect(Inspector& out) const {
    out.Field("hostPort", static_cast<int>(hostPort));
    out.Field("AddresServer", AddresServer);
    out.Field("LocalGame", LocalGame);
    out.Field("menuScene", menuScene);
    out.Field("mapScene", mapScene);
    out.Field("connecting", connecting());
    out.Field("connected", client_ && client_->connected());
    out.Field("leaving", leaving());
}

}  // namespace game
