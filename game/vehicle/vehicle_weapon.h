#pragma once
// What a vehicle knows of a weapon block: its catalogue entry (kind, damage, rate, ...) and
// the target it is handed. The weapon
// itself (turning, firing, its shots) is the combat component built on this one, which the
// combat layer installs as the maker of weapon blocks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/weapon_kind.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

struct GunDef;

// The parts of a weapon block found by its catalogue's node paths; null where missing.
struct WeaponParts {
    engine::Transform* turn = nullptr;    // yaws
    engine::Transform* barrel = nullptr;  // pitches
    engine::Transform* muzzle = nullptr;
    std::vector<engine::ParticleSystem*> flashes;
};

class VehicleWeapon : public engine::Component {
public:
    using Entry = std::shared_ptr<const GunDef>;
    using Maker = VehicleWeapon* (*)(engine::GameObject& block, Entry entry, const WeaponParts& parts);

    // The catalogue entry the weapon reads its values from; a weapon given none reads the
    // defaults of an entry (a machine gun that deals nothing).
    const GunDef& entry() const;
    WeaponKind kind() const;
    void UseEntry(Entry entry) { entry_ = std::move(entry); }

    // Target choice writes the target of every weapon of a vehicle; null clears it.
    void SetTarget(engine::GameObject* target) { tempTarget_ = target; }
    engine::GameObject* target() const { return tempTarget_.get(); }

    // The component weapon blocks get. Without a maker a weapon block keeps a plain
    // VehicleWeapon that never fires (and says so once in the log).
    static void SetMaker(Maker maker);
    static VehicleWeapon* AddTo(engine::GameObject& block, Entry entry, const WeaponParts& parts);

    std::string TypeName() const override { return "VehicleWeapon"; }

protected:
    engine::Weak<engine::GameObject> tempTarget_;

private:
    Entry entry_;
};

}  // namespace game
