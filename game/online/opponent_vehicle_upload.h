#pragma once
// The upload of the player's vehicle on a connection of its own: greeted, it registers the
// player when needed and sends the vehicle right behind; "Vehicle received" closes it.
#include <cstdint>
#include <string>

#include "game/online/opponent_client.h"

namespace game::opponents {

class VehicleUpload : public ServiceListener {
public:
    // Connects and uploads vehicleData; an upload still running is replaced.
    void Start(std::string vehicleData, int32_t strength);
    void Poll() { client_.Poll(); }
    void Close() { client_.Disconnect(); }

    void ConnectionConfirmation(const std::string& msg) override;
    void SetPvpVehicle(int32_t, const std::string&, const std::string&) override {}

    // Connecting or waiting for the service's answer.
    bool running() const { return client_.isConnected() && !client_.connectFailed(); }
    // The game is closing: gives an upload in flight up to `seconds` of wall-clock time.
    void Finish(double seconds);
    const std::string& sending() const { return vehicleData_; }
    int uploadsConfirmed() const { return confirmed_; }
    // The vehicle string the service last confirmed.
    const std::string& lastConfirmed() const { return lastConfirmed_; }
    Client& client() { return client_; }

private:
    void SendVehicle();

    Client client_{*this};
    std::string vehicleData_;
    int32_t strength_ = 0;
    bool reRegistered_ = false;
    int confirmed_ = 0;
    std::string lastConfirmed_;
};

}  // namespace game::opponents
