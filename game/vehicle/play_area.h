#pragma once
// The space a battle is fought in, set by its scene: a vehicle found outside it (under the
// floor, past the walls) is put back inside as the respawn does. A scene without one keeps
// only the fall height.
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class PlayArea : public engine::Component {
public:
    static constexpr float kReturnMargin = 6.0f;  // units kept from the edge when put back

    // The current scene's area, or null.
    static PlayArea* Current();

    engine::Vector3 min{-1e9f};
    engine::Vector3 max{1e9f};

    bool Contains(engine::Vector3 p) const;
    // The point's x and z moved inside, kReturnMargin from the edge (its height kept).
    engine::Vector3 Inside(engine::Vector3 p) const;

    std::string TypeName() const override { return "PlayArea"; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
