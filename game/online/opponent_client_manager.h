#pragma once
// The game's side of the conversation with the opponent service: registration, the request for
// an opponent and the reaction to every status the service sends. One per program, on an object
// that survives scene changes; returning to the garage closes its connection. An upload runs on
// a connection of its own (VehicleUpload), so a request never waits behind one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/online/opponent_client.h"

namespace game::opponents {

class VehicleUpload;

class ClientManager : public engine::Component, public ServiceListener {
public:
    static ClientManager* Current() { return current_; }  // the manager, or null before one is made
    static constexpr const char* kObjectName = "ClientManager";
    static constexpr double kUploadGraceSeconds = 1;

    ClientManager();
    ~ClientManager() override;

    // The one manager, made (on an object that survives scene changes) when there is none.
    static ClientManager& Ensure();

    // Asks for an opponent of about this strength (newValue: a new request, else the pending one).
    void GetVehicle(bool newValue, int32_t strength);
    // Uploads the current slot's vehicle on a connection of its own.
    void SendUserVehicle(bool newValue, int32_t strength);
    // The garage, leaving for a mode: uploads the vehicle unless the service has it already.
    void UploadIfChanged(int32_t strength);
    void ConnectionConfirmation(const std::string& msg) override;
    void SetPvpVehicle(int32_t strength, const std::string& vehicleData,
                       const std::string& nameUser) override;

    // True for a name the service cannot take as it stands (sent as "userRus"): not empty and
    // not letters, digits and "_" starting with no digit.
    static bool StringIsValid(std::string_view str);
    // The name as sent: "userRus" for a name StringIsValid holds true for.
    static std::string NameToSend();

    bool GetIsConnected() const { return isConnected_; }
    bool Registered() const { return registered_; }
    bool gettingVehicle() const { return getVehicle_; }
    int32_t plVehicleStrength() const { return plVehicleStrength_; }
    Client& client() { return client_; }
    VehicleUpload& upload() { return *upload_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "ClientManager"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline ClientManager* current_ = nullptr;
    void LoadIdentity();
    void SendRegistration(int32_t money);
    void StartAddressRoutine();

    Client client_{*this};
    std::unique_ptr<VehicleUpload> upload_;
    int32_t plVehicleStrength_ = 0;
    bool registered_ = false;
    bool isDebug_ = false;
    bool isConnected_ = false;
    bool getVehicle_ = false;
    bool started_ = false;
    int sceneListener_ = -1;
};

}  // namespace game::opponents
