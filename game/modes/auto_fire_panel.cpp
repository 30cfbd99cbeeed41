/*
 * Keeps the auto-fire panel and its button in step with the vehicle's weapons and fire switches.
 * Both public calls change one thing, the panel's visibility or one switch, and then go through
 * RefreshIfShown, which lets Refresh run only with an open panel and a vehicle. The button's
 * colour is therefore updated only while the panel is open and keeps its last value after closing.
 */
#include "game/modes/auto_fire_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_weapon.h"

using namespace engine;

namespace game {

namespace {
constexpr int kKinds = 4;

bool SwitchOn(const FireSwitches& fire, int kind) {
    switch (kind) {
        case 0:
            return fire.machine;
        case 1:
            return fire.sniper;
        case 2:
            return fire.rocket;
        default:
            return fire.grenade;
    }
}

// The kind a weapon shows in the panel, in the panel's order; -1 for none (saws).
int KindOf(const VehicleWeapon& weapon) {
    // The enum value doubles as the index of the panel's child, so the order of WeaponKind and of
    // the children must agree.
    return weapon.kind() == WeaponKind::CloseCombat ? -1 : static_cast<int>(weapon.kind());
}

void Tint(ui::Image* image, Color c, bool keepAlpha) {
    if (!image) return;
    image->color = Color{c.r, c.g, c.b, keepAlpha ? image->color.a : c.a};
}
}  // namespace

void AutoFirePanel::TogglePanel(VehicleController* vehicle) {
    if (GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
    RefreshIfShown(vehicle);
}

void AutoFirePanel::Toggle(WeaponKind kind, VehicleController* vehicle) {
    if (vehicle) vehicle->ToggleFire(static_cast<int>(kind));
    RefreshIfShown(vehicle);
}

void AutoFirePanel::RefreshIfShown(VehicleController* vehicle) {
    GameObject* p = panel.get();
    if (!p || !p->activeSelf() || !vehicle) return;
    Refresh(*vehicle);
}

void AutoFirePanel::Refresh(VehicleController& vehicle) {
    GameObject* p = panel.get();
    Transform& t = p->transform();
    // A panel with fewer children than kinds is never read past its end.
    const int children = std::min(t.childCount(), kKinds);

    bool present[kKinds] = {false, false, false, false};
    for (const Weak<VehicleWeapon>& weak : vehicle.blocks().weapons())
        if (const VehicleWeapon* gun = weak.get()) {
            const int kind = KindOf(*gun);
            if (kind >= 0) present[kind] = true;
        }

    const FireSwitches& fire = vehicle.controls().fire;
    float width = kWidthPadding;
    const auto* layout = p->GetComponent<ui::LinearLayoutGroup>();
    const float spacing = layout ? layout->spacing : 0.0f;
    int shown = 0, on = 0;
    for (int kind = 0; kind < children; ++kind) {
        GameObject* child = t.GetChild(kind)->gameObject();
        child->SetActive(present[kind]);
        if (!present[kind]) continue;
        ++shown;
        // Only kinds the vehicle carries are counted, so a switch for an absent weapon can't turn
        // the button yellow.
        if (SwitchOn(fire, kind)) ++on;
        Tint(child->GetComponentInChildren<ui::Image>(), SwitchOn(fire, kind) ? kOn : kOff, false);
        // Two shown children 60 wide with spacing 5 give 10 + 65 + 65 = 140.
        width += ui::RectOf(child)->sizeDelta.x + spacing;
    }
    ui::RectOf(p)->SetSizeWithCurrentAnchors(0, width);

    // With no switch to show the panel closes itself again, so opening it on a vehicle without
    // guns leaves it hidden.
    if (shown == 0) {
        p->SetActive(false);
        Tint(buttonImage.get(), kOff, true);
    } else {
        Tint(buttonImage.get(), on == 0 ? kOff : (on == shown ? kOn : kMixed), true);
    }
}

}  // namespace game
