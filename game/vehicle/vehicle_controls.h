#pragma once
// What a vehicle is told to do, read once a frame: the throttle, the steering, the booster and
// the weapon kinds' fire switches. Its driver fills the first three every frame; the fire
// switches are the player's choice on the HUD's panel and stay across a change of driver.
namespace game {

// 0 machine guns, 1 sniper guns, 2 rockets, 3 grenades, as the HUD's panel counts them.
struct FireSwitches {
    bool machine = true;
    bool sniper = true;
    bool rocket = true;
    bool grenade = true;

    static FireSwitches AllOff() { return {false, false, false, false}; }
    // Other kinds change nothing.
    void Toggle(int kind) {
        switch (kind) {
            case 0:
                machine = !machine;
                break;
            case 1:
                sniper = !sniper;
                break;
            case 2:
                rocket = !rocket;
                break;
            case 3:
                grenade = !grenade;
                break;
            default:
                break;
        }
    }
};

struct VehicleControls {
    float throttle = 0;  // -1 reverse ... 1 forward
    float steering = 0;  // -1 left ... 1 right
    bool booster = false;
    FireSwitches fire;
};

}  // namespace game
