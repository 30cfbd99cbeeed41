/*
 * Holds the game's connection to the opponent service and turns the status texts that arrive on it
 * into the next step. GetVehicle either sends a request at once or leaves getVehicle_ set and
 * connects; ConnectionConfirmation finds that flag when the greeting comes and sends the request
 * with the stored strength. Uploads go through upload_ on a second connection, which is why Update
 * polls two objects. The uid and the registration mark live in PlayerPrefs, and registered_ is the
 * copy of the mark taken on waking.
 */
#include "game/online/opponent_client_manager.h"

#include <regex>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/online/json_handler.h"
#include "game/online/opponent_client_send.h"
#include "game/online/opponent_protocol.h"
#include "game/online/opponent_settings.h"
#include "game/online/opponent_vehicle_upload.h"
#include "game/online/pvp_mode.h"

namespace game::opponents {

namespace {
constexpr const char* kUnreadableName = "userRus";
}

// Constructor and destructor are defined here because the header only forward-declares
// VehicleUpload, and unique_ptr needs the complete type to delete it.
ClientManager::ClientManager() : upload_(std::make_unique<VehicleUpload>()) {}
ClientManager::~ClientManager() = default;

// Does not set current_ itself; Awake of the new component does.
ClientManager& ClientManager::Ensure() {
    if (current_) return *current_;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    return *object->AddComponent<ClientManager>();
}

void ClientManager::Awake() {
    // A duplicate leaves before it takes current_ or adds a listener, so its own OnDestroy finds
    // sceneListener_ at -1 and returns without touching the manager in use.
    if (current_ && current_ != this) {
        if (current_->isDebug_) engine::Log::Info("Instance already exists, destroying object!");
        engine::Destroy(gameObject());
        return;
    }
    current_ = this;
    LoadIdentity();
    sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](const engine::Scene& scene) {
        if (scene.buildIndex() == 0 && isConnected_) client_.Disconnect();
    });
}

void ClientManager::Start() {
    LoadIdentity();
}

// Called from both Awake and Start; started_ turns the second call into a no-op. A uid already
// stored is kept, so the device identifier is written only when none is there.
void ClientManager::LoadIdentity() {
    if (started_) return;
    started_ = true;
    isDebug_ = !engine::Platform::IsMobile();
    if (engine::PlayerPrefs::GetString(keys::uid).empty())
        engine::PlayerPrefs::SetString(keys::uid, engine::Platform::deviceUniqueIdentifier());
    registered_ = engine::PlayerPrefs::GetInt(keys::registers) != 0;
}

void ClientManager::OnDestroy() {
    // The listener captures this, so it has to be removed before the object goes away.
    if (sceneListener_ >= 0) engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = -1;
    if (current_ != this) return;
    client_.Disconnect();
    // Leaving the garage for a mode and quitting at once still gets the vehicle up.
    upload_->Finish(kUploadGraceSeconds);
    current_ = nullptr;
}

void ClientManager::Update() {
    client_.Poll();
    upload_->Poll();
}

// regex_match must cover the whole text, so one foreign character is enough: "my tank" and "2fast"
// give true, "tank_7" gives false. An empty name also gives false, and NameToSend then returns it
// empty.
bool ClientManager::StringIsValid(std::string_view str) {
    static const std::regex plain("^[a-zA-Z_][a-zA-Z\\d_]*$");
    return !str.empty() && !std::regex_match(str.begin(), str.end(), plain);
}

std::string ClientManager::NameToSend() {
    std::string name = engine::PlayerPrefs::GetString(keys::playerName);
    return StringIsValid(name) ? kUnreadableName : name;
}

void ClientManager::StartAddressRoutine() {
    // Stand-in for the web service's address answer: the configured address.
    client_.ConnectToServer(OpponentSettings::host, OpponentSettings::port);
}

// With newValue false the strength argument is ignored and the stored one is sent;
// ConnectionConfirmation relies on this when it passes 0.
void ClientManager::GetVehicle(bool newValue, int32_t strength) {
    if (newValue) {
        plVehicleStrength_ = strength;
        getVehicle_ = true;
    }
    PvpMode* pvp = PvpMode::Current();
    if (isConnected_) {
        if (pvp) pvp->MsgStatus(pvp->Text("text_enemy_selection"));
        // Cleared before sending, so a later registration answer does not repeat the request.
        getVehicle_ = false;
        ClientSend::SendGetVehicle(client_, plVehicleStrength_);
    } else {
        if (pvp) pvp->MsgStatus(pvp->Text("text_connecting_to_server"));
        StartAddressRoutine();
    }
}

// With newValue false the upload carries the strength stored last. When JsonHandler yields no
// text, nothing is sent and an upload already running goes on.
void ClientManager::SendUserVehicle(bool newValue, int32_t strength) {
    if (newValue) plVehicleStrength_ = strength;
    auto text = JsonHandler::ToFormString();
    if (!text) return;
    upload_->Start(std::move(*text), plVehicleStrength_);
}

void ClientManager::UploadIfChanged(int32_t strength) {
    auto text = JsonHandler::ToFormString();
    // Compares the vehicle text alone: a new strength with the same text starts nothing. The same
    // text still in flight is left to finish, while a different one in flight is replaced by
    // Start.
    if (!text || *text == upload_->lastConfirmed() || (upload_->running() && upload_->sending() == *text))
        return;
    plVehicleStrength_ = strength;
    upload_->Start(std::move(*text), strength);
}

void ClientManager::SendRegistration(int32_t money) {
    ClientSend::Authorization(client_, NameToSend(), engine::PlayerPrefs::GetString(keys::uid), money,
                              engine::Platform::applicationIdentifier());
}

void ClientManager::ConnectionConfirmation(const std::string& msg) {
    auto debug = [this](const char* line) {
        if (isDebug_) engine::Log::Info(line);
    };
    // Registration needs both a uid and a player name; without either one the Authorization packet
    // is not sent.
    const bool haveIdentity = !engine::PlayerPrefs::GetString(keys::uid).empty() &&
                              !engine::PlayerPrefs::GetString(keys::playerName).empty();
    if (msg == status::kConnected) {
        debug("Connection to server successful!");
        isConnected_ = true;
        // Registration goes out ahead of a waiting opponent request on the same connection.
        if (!registered_ && haveIdentity) SendRegistration(PlayerPrefsSafe::GetInt(keys::plmSelf));
        if (getVehicle_) GetVehicle(false, 0);
    } else if (msg == status::kRegistered || msg == status::kAlreadyRegistered) {
        debug(msg == status::kRegistered ? "Successfully registered!" : "User already registered!");
        engine::PlayerPrefs::SetInt(keys::registers, 1);
        registered_ = true;
        if (getVehicle_) GetVehicle(false, 0);
    } else if (msg == status::kNotRegistered) {
        debug("User not registered!");
        // Unlike the registration after the greeting, this one reports 0 money. The mark is
        // cleared until the service confirms, and the kRegistered branch sets it again.
        if (haveIdentity) SendRegistration(0);
        engine::PlayerPrefs::SetInt(keys::registers, 0);
        registered_ = false;
    } else if (msg == status::kVehicleReceived) {
        debug("Vehicle received!");
        client_.Disconnect();
    } else if (msg == status::kVehicleRefused) {
        debug("Error vehicle received!");
    } else if (msg == status::kDisconnected) {
        debug("Disconnected from server.");
        isConnected_ = false;
    }
}

void ClientManager::SetPvpVehicle(int32_t strength, const std::string& vehicleData,
                                  const std::string& nameUser) {
    PvpMode* pvp = PvpMode::Current();
    if (!pvp) return;
    // "No opponent" comes in the field that otherwise holds the vehicle, so it must be told apart
    // here, before the text is taken for vehicle data.
    if (vehicleData == status::kNoOpponent)
        pvp->MsgStatus(vehicleData);
    else
        pvp->SetVehicle(strength, vehicleData, nameUser);
}

void ClientManager::Inspect(engine::Inspector& out) const {
    out.Field("isConnected", isConnected_);
    out.Field("Registered", registered_);
    out.Field("getVehicle", getVehicle_);
    out.Field("plVehicleStrength", plVehicleStrength_);
    out.Field("myId", client_.myId());
    out.Field("uploadsConfirmed", upload_->uploadsConfirmed());
}

}  // namespace game::opponents
