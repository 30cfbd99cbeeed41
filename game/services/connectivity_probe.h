#pragma once
// Whether the device is online: a GET of one of the probe sites (by default the web
// service's own /health). A failure moves on to the next site and tries again after a pause
// of kRetrySeconds, so an offline device does not spin through the sites without rest.
// The server list holds it; the banner reads it before it asks the web service anything.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class ConnectivityProbe : public engine::Component {
public:
    static constexpr float kRetrySeconds = 1.0f;  // wall-clock seconds

    static ConnectivityProbe* Current();
    // false when there is no probe (outside the garage) or its last probe failed.
    static bool IsOnline();

    bool isOnline = false;
    int idUrl = 0;   // the site tried next
    int probes = 0;  // probes finished, for tests

    // Starts a probe unless one is running (the garage's start, the application's focus).
    void Probe();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "ConnectivityProbe"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    bool running_ = false;
};

}  // namespace game
