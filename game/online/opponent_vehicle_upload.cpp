/*
 * Sends one vehicle over its own connection, driven by the service's answers. Start stores the
 * data and connects, the greeting triggers an optional registration and then the vehicle, and a
 * final answer closes the connection, which ends running(). The data stays in vehicleData_ so that
 * it can be sent a second time after a "not registered" answer. The registration mark is shared
 * with the manager through PlayerPrefs.
 */
#include "game/online/opponent_vehicle_upload.h"

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/online/json_handler.h"
#include "game/online/opponent_client_manager.h"
#include "game/online/opponent_client_send.h"
#include "game/online/opponent_protocol.h"
#include "game/online/opponent_settings.h"

namespace game::opponents {

namespace {
bool HaveIdentity() {
    return !engine::PlayerPrefs::GetString(keys::uid).empty() &&
           !engine::PlayerPrefs::GetString(keys::playerName).empty();
}

void Register(Client& client, int32_t money) {
    ClientSend::Authorization(client, ClientManager::NameToSend(), engine::PlayerPrefs::GetString(keys::uid),
                              money, engine::Platform::applicationIdentifier());
}
}  // namespace

// The data is stored before connecting because ConnectionConfirmation sends it from the members
// later. Clearing reRegistered_ gives each upload its own single retry.
void VehicleUpload::Start(std::string vehicleData, int32_t strength) {
    vehicleData_ = std::move(vehicleData);
    strength_ = strength;
    reRegistered_ = false;
    client_.Disconnect();
    client_.ConnectToServer(OpponentSettings::host, OpponentSettings::port);
}

// Blocks the calling thread, and polls here because no further Update will do it. With the
// manager's limit of 1 second and 5 ms sleeps that is at most about 200 rounds; it ends sooner
// once an answer closes the connection.
void VehicleUpload::Finish(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running() && std::chrono::steady_clock::now() < until) {
        client_.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (running()) engine::Log::Warning("opponent service: the vehicle upload was cut off by the exit");
    client_.Disconnect();
}

void VehicleUpload::SendVehicle() {
    JsonHandler::SendVehicle(client_, vehicleData_, strength_);
}

// There is no branch for kDisconnected, so a lost connection neither retries nor changes
// lastConfirmed_.
void VehicleUpload::ConnectionConfirmation(const std::string& msg) {
    if (msg == status::kConnected) {
        // The registration goes first and the vehicle right behind it: the service answers in order.
        if (engine::PlayerPrefs::GetInt(keys::registers) == 0 && HaveIdentity())
            Register(client_, PlayerPrefsSafe::GetInt(keys::plmSelf));
        SendVehicle();
    } else if (msg == status::kRegistered || msg == status::kAlreadyRegistered) {
        engine::PlayerPrefs::SetInt(keys::registers, 1);
    } else if (msg == status::kNotRegistered) {
        engine::PlayerPrefs::SetInt(keys::registers, 0);
        // Once per upload: register again and send the vehicle behind it; a player without a
        // name yet cannot register, and the upload waits for the next one.
        if (reRegistered_ || !HaveIdentity()) {
            client_.Disconnect();
            return;
        }
        reRegistered_ = true;
        // Registers with 0 money, as the manager does after the same answer.
        Register(client_, 0);
        SendVehicle();
    } else if (msg == status::kVehicleReceived) {
        ++confirmed_;
        // UploadIfChanged compares against this text to skip a vehicle the service already has. A
        // refusal leaves it unchanged, so the same vehicle is tried again next time.
        lastConfirmed_ = vehicleData_;
        engine::Log::Info("Vehicle received!");
        client_.Disconnect();
    } else if (msg == status::kVehicleRefused) {
        engine::Log::Warning("Error vehicle received!");
        client_.Disconnect();
    }
}

}  // namespace game::opponents
