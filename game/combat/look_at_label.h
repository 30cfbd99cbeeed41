#pragma once
// The floating name and strength bar over an online vehicle: it fades out when the camera is
// very near or far, and turns about the vertical to face the camera.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class LookAtLabel : public engine::Component {
public:
    static constexpr float kRenderDistance = 110.0f;  // farther off it fades out
    static constexpr float kNearDistance = 3.0f;      // nearer it fades out too
    static constexpr float kFadeOutPerSecond = 2.0f;
    static constexpr float kFadeInPerSecond = 1.0f;

    engine::Weak<engine::GameObject> lookTarget;  // the main camera, taken at start
    float heightOffset = 0;                       // not read
    float opacity = 0;                            // current opacity, 0..1
    float distanceToCamera = 0;
    float renderDistance = kRenderDistance;
    bool isMirror = false;  // faces away from the camera
    engine::Weak<engine::ui::Image> strengthFill;
    engine::Weak<engine::ui::Image> strengthBorder;
    engine::Weak<engine::ui::Text> playerName;
    int shownStrength = 0;                    // not read
    engine::Weak<engine::GameObject> canvas;  // the label's own canvas

    void SetNamePlayer(const std::string& tempName);
    // Fills the bar to tempStrength / maxStrength; a maxStrength of 0 leaves it as it is.
    void SetPlayerHP(int tempStrength, int maxStrength);

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "Look_at"; }

protected:
    void Start() override;
    void Update() override;

private:
    void Fade();
    void FaceCamera(engine::Vector3 cameraPos);
};

}  // namespace game
