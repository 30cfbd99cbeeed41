/*
 * Builds a hidden world-anchored canvas under the vehicle root, with a dark backing image and a
 * horizontally filled image on it. The canvas and the fill then go to VehicleTargeting, which
 * holds them from there on; nothing here shows the bar or sets its fill amount.
 */
#include "game/vehicle/strength_bar.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
constexpr Vector2 kBarSize{110, 12};  // reference pixels
constexpr float kBorder = 2;
constexpr int kUnderTheHud = -1;  // the HUD's canvas has 0: its own bars stay readable
}  // namespace

void BuildStrengthBar(GameObject& root, VehicleTargeting& targeting) {
    GameObject* canvasObj = GameObject::Create("playerCanvas", &root.transform());
    auto* canvas = canvasObj->AddComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::WorldAnchored;
    canvas->sortOrder = kUnderTheHud;
    ui::RectOf(canvasObj)->sizeDelta = kBarSize;

    GameObject* border = GameObject::Create("Image_border", &canvasObj->transform());
    ui::RectOf(border)->Stretch();
    auto* back = border->AddComponent<ui::Image>();
    back->color = Color{0.05f, 0.05f, 0.05f, 0.8f};
    back->raycastTarget = false;

    GameObject* fillObj = GameObject::Create("ImageHPfill", &canvasObj->transform());
    // Inset by kBorder on each side, so the 110 by 12 bar leaves 106 by 8 for the fill and the
    // dark backing shows as a frame.
    ui::RectOf(fillObj)->Stretch(kBorder, kBorder, kBorder, kBorder);
    auto* fill = fillObj->AddComponent<ui::Image>();
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->color = Color{0.9f, 0.2f, 0.15f, 1};
    // Neither image takes pointer hits, so the bar does not block input to what lies behind it.
    fill->raycastTarget = false;

    canvasObj->SetActive(false);
    targeting.SetStrengthBar(canvasObj, fill);
}

}  // namespace game
