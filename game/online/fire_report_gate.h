#pragma once
// Machine-gun fire reports go out at most once per wait; rocket and grenade reports always go
// out, and every report sent starts the wait again.
namespace game {

class FireReportGate {
public:
    static constexpr double kWaitSeconds = 0.3;

    // Whether a report of that kind goes out at time now (seconds).
    bool Pass(bool machineGun, double now) {
        if (machineGun && now < until_) return false;
        until_ = now + kWaitSeconds;
        return true;
    }
    double until() const { return until_; }

private:
    double until_ = 0;
};

}  // namespace game
