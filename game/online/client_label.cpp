/*
 * Builds a small widget tree under a vehicle root: a world-anchored canvas holding a name text and
 * a bar made of a dark border with a coloured fill inside it. A LookAtLabel on the canvas object
 * receives pointers to these parts, so other code can reach them through the returned component.
 */
#include "game/online/client_label.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/look_at_label.h"

using namespace engine;

namespace game {

namespace {
constexpr Vector2 kLabelSize{140, 40};  // reference pixels
constexpr float kBarHeight = 12;
constexpr float kBorder = 2;
constexpr float kLabelHeight = 2.5f;  // units above the root
constexpr int kNameFontSize = 16;
}  // namespace

LookAtLabel* BuildClientLabel(GameObject& root) {
    GameObject* canvasObj = GameObject::Create("clientCanvas", &root.transform());
    canvasObj->transform().SetLocalPosition({0, kLabelHeight, 0});
    auto* canvas = canvasObj->AddComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::WorldAnchored;
    ui::RectOf(canvasObj)->sizeDelta = kLabelSize;

    GameObject* nameObj = GameObject::Create("TextName", &canvasObj->transform());
    // The name takes the top 24 of the 40 pixels, its centre 12 below the upper edge. The bar
    // takes the bottom 12, which leaves a gap of 4 between them.
    ui::RectOf(nameObj)->Place({0.5f, 1.0f}, {0, -12}, {kLabelSize.x, 24});
    auto* name = nameObj->AddComponent<ui::Text>();
    name->fontSize = kNameFontSize;
    name->alignment = ui::TextAnchor::MiddleCenter;
    name->richText = false;  // a player's name is shown as typed, tags and all
    name->raycastTarget = false;

    GameObject* borderObj = GameObject::Create("Image_border", &canvasObj->transform());
    ui::RectOf(borderObj)->Place({0.5f, 0.0f}, {0, kBarHeight / 2}, {kLabelSize.x, kBarHeight});
    auto* border = borderObj->AddComponent<ui::Image>();
    border->color = Color{0.05f, 0.05f, 0.05f, 0.8f};
    border->raycastTarget = false;

    GameObject* fillObj = GameObject::Create("ImageHPfill", &borderObj->transform());
    // Inset by the border on each side, the fill area is 136 by 8 inside the 140 by 12 bar.
    ui::RectOf(fillObj)->Stretch(kBorder, kBorder, kBorder, kBorder);
    auto* fill = fillObj->AddComponent<ui::Image>();
    // A filled image shows part of itself according to its fill amount, so the bar can shrink
    // without its rectangle being resized.
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->color = Color{0.2f, 0.85f, 0.3f, 1};
    fill->raycastTarget = false;

    auto* label = canvasObj->AddComponent<LookAtLabel>();
    label->canvas = canvasObj;
    label->strengthFill = fill;
    label->strengthBorder = border;
    label->playerName = name;
    // Hidden only after the label has been wired, so whoever shows it finds the parts in place.
    canvasObj->SetActive(false);
    return label;
}

}  // namespace game
