#pragma once
// Asks the maker's web service where the opponent service is ("getServerPvp", answered as
// address "|" port) and hands the address to the opponent client. An answer without a usable
// address is asked again after 5 s; a failed request ends the asking. An address given on the
// command line (--opponents=) is the player's choice and stays.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class ServerPvpAddress : public engine::Component {
public:
    static constexpr float kRetrySeconds = 5.0f;  // wall-clock seconds

    static ServerPvpAddress* Current();

    // Starts the request unless one is running.
    void SendGetServerPvP();
    // Reads "address|port"; false when the address is empty, no host, or the port 0 or no port.
    static bool ReadAnswer(const std::string& answer, std::string& host, int& port);

    float retrySeconds = kRetrySeconds;
    int requests = 0;  // for tests
    bool handedOver = false;

    std::string TypeName() const override { return "ServerPvpAddress"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Ask();
    bool running_ = false;
};

}  // namespace game
