#pragma once
// The battle's radar: a small top-down orthographic view in a corner of the screen that
// follows the player's vehicle and turns with its heading, with one arrow per registered
// vehicle; an arrow farther than the rim stays on the rim, pointing the way.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class Template;
class Transform;
}  // namespace engine

namespace game {

class Radar : public engine::Component {
public:
    // The radar's own layer: only its camera draws it, the main camera leaves it out.
    static constexpr int kRadarLayer = 12;
    static constexpr float kHeight = 30.0f;          // the radar rides this high over the player
    static constexpr float kArrowHeight = 20.0f;     // arrows over their targets
    static constexpr float kNewArrowHeight = 81.0f;  // where an arrow first appears
    static constexpr float kArrowLocalY = -15.0f;    // an arrow's local height when attached
    static constexpr float kBackgroundLocalY = -20.0f;
    static constexpr float kRebuildDelay = 1.0f;  // seconds: newly registered roots have settled
    static constexpr const char* kArrowPath = "Radar/Arrow";

    static Radar* Current() { return current_; }

    std::shared_ptr<engine::Template> prefArrow;
    float Scale_arrow = 20.0f;
    float radar_size = 50.0f;
    float radarDistance = 40.0f;
    float backgroundScale = 40.0f;
    float posY = 0.0f;  // the viewport's lower-left corner and height, fractions of the screen
    float posX = 0.0f;
    float radarScale = 0.3f;
    bool setRadar = false;
    engine::Transform* helpTransform = nullptr;
    engine::Camera* radar_camera = nullptr;
    engine::Transform* radarBG = nullptr;
    std::vector<engine::Weak<engine::GameObject>> arrow_mas_target;
    std::vector<engine::Weak<engine::GameObject>> target_car_mas;
    std::vector<engine::Weak<engine::GameObject>>* targets = nullptr;
    engine::Weak<engine::GameObject> playerVehicle;
    engine::Weak<engine::Component> uiElement;  // the battle HUD (a VehicleHud)

    // Rebuilds the arrows from the registry (after a short settling delay).
    void InitRadar();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "radar"; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline Radar* current_ = nullptr;
    engine::Routine BuildArrows();
    void RemoveArrows();
    void SetUpView();
    void PlaceArrow(engine::GameObject& arrow, const engine::GameObject& target) const;

    engine::RoutineId pendingBuild_;
};

// The radar of a battle HUD: camera, background, direction probe and the arrow template.
Radar* BuildRadar();

}  // namespace game
