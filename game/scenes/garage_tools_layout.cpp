#include "game/scenes/garage_tools_layout.h"

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/garage/build_vehicle.h"
#include "game/menu/widget_kit.h"

using namespace engine;

namespace game {

namespace {

constexpr float kMargin = 6;
constexpr float kColumnWidth = 250;  // as wide as the figures panel above it
constexpr float kColumnTop = -202;   // just under the figures panel (top edge)
constexpr float kRow = 44;           // by touch the buttons take a finger's height (Button grows them)
using widgets::kAccent;
using widgets::kButton;

ui::Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                int fontSize, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    return widgets::Label(name, parent, anchor, pos, size, "", fontSize, align);
}

// Plain pointers for the caller to pick from: the mirror switch keeps all three, the paste
// summary's buttons only their captions.
struct Made {
    GameObject* object;
    ui::Text* caption;
    ui::Image* image;
};

// A button whose caption the tools fill (it names a count or the mirror's state).
Made Button(const std::string& name, const std::string& captionName, GameObject* parent, Vector2 anchor,
            Vector2 pos, Vector2 size, Color color, std::function<void()> onClick) {
    ui::Button* button =
        widgets::Button(name, parent, anchor, pos, size, "", std::move(onClick), captionName, color, 18);
    ui::Text* caption = widgets::Caption(button);
    caption->resizeTextForBestFit = true;
    return {button->gameObject(), caption, button->GetComponent<ui::Image>()};
}

// Calls a handler of the build controller while it lives.
std::function<void()> Call(BuildVehicle& build, void (BuildVehicle::*handler)()) {
    // The weak pointer is tested on each press: a button that outlives the controller does nothing
    // instead of calling into a dead object.
    Weak<BuildVehicle> b(&build);
    return [b, handler] {
        if (BuildVehicle* v = b.get()) (v->*handler)();
    };
}

}  // namespace

// Without touch, row 0 lies at x = 6 + 125 = 131 and y = -202 - 22 = -224, and each further row is
// 44 + 6 = 50 lower, so row 3 is at -374. Keep these sums equal to those in BuildColumn, or a
// button placed from here drifts off the column.
Vector2 GarageToolsRowCentre(int row) {
    const float height = touch::Pick(kRow, touch::kTarget);
    // By touch the capacity button beside the figures reaches lower.
    const float top = touch::Pick(kColumnTop, kColumnTop - 38) - height / 2;
    return {kMargin + kColumnWidth / 2, top - static_cast<float>(row) * (height + kMargin)};
}

Vector2 GarageToolsRowSize() {
    return {kColumnWidth, kRow};
}

namespace {

void BuildColumn(GarageToolsPanel& ui, BuildVehicle& build, GameObject* canvas) {
    // Two half-width buttons and the margin between them fill the column: (250 - 6) / 2 = 122
    // each, centred at 67 and 195, so the right one ends at 256, level with the full-width button
    // above.
    const float half = (kColumnWidth - kMargin) / 2;
    const float left = kMargin + half / 2;
    const float right = kMargin + half + kMargin + half / 2;
    const float row = touch::Pick(kRow, touch::kTarget);
    const float rowStep = row + kMargin;
    // By touch the capacity button beside the figures reaches lower.
    const float top = touch::Pick(kColumnTop, kColumnTop - 38) - row / 2;  // centre of the first row
    Made mirror = Button("ButtonMirrorBuilding", "textMirrorBuilding", canvas, {0, 1},
                         {kMargin + kColumnWidth / 2, top}, {kColumnWidth, kRow}, kButton,
                         Call(build, &BuildVehicle::ToggleMirror));
    ui.ButtonMirrorBuilding = mirror.object;
    ui.textMirrorBuilding = mirror.caption;
    ui.imageMirrorBuilding = mirror.image;
    Made undo = Button("ButtonUndo", "textUndo", canvas, {0, 1}, {left, top - rowStep}, {half, kRow}, kButton,
                       Call(build, &BuildVehicle::Undo));
    ui.ButtonUndo = undo.object;
    ui.textUndo = undo.caption;
    Made redo = Button("ButtonRedo", "textRedo", canvas, {0, 1}, {right, top - rowStep}, {half, kRow},
                       kButton, Call(build, &BuildVehicle::Redo));
    ui.ButtonRedo = redo.object;
    ui.textRedo = redo.caption;
    Made copy = Button("ButtonCopyVehicle", "textCopyVehicle", canvas, {0, 1}, {left, top - 2 * rowStep},
                       {half, kRow}, kButton, Call(build, &BuildVehicle::CopyVehicle));
    ui.ButtonCopyVehicle = copy.object;
    ui.textCopyVehicle = copy.caption;
    Made paste = Button("ButtonPasteVehicle", "textPasteVehicle", canvas, {0, 1}, {right, top - 2 * rowStep},
                        {half, kRow}, kButton, Call(build, &BuildVehicle::PasteVehicle));
    ui.ButtonPasteVehicle = paste.object;
    ui.textPasteVehicle = paste.caption;
}

void BuildPasteSummary(GarageToolsPanel& ui, BuildVehicle& build, GameObject* canvas) {
    GameObject* panel = widgets::Panel("PanelPasteSummary", canvas, {0.5f, 0.5f}, {0, 35}, {620, 540});
    ui.PanelPasteSummary = panel;
    ui.textPasteTitle = Label("textPasteTitle", panel, {0.5f, 1}, {0, -30}, {580, 40}, 26);
    ui::Text* lines =
        Label("textPasteLines", panel, {0.5f, 1}, {0, -60}, {580, 315}, 18, ui::TextAnchor::UpperLeft);
    ui::RectOf(lines->gameObject())->Place({0.5f, 1}, {0, -60}, {580, 315}, {0.5f, 1});
    lines->resizeTextForBestFit = true;  // a vehicle of many kinds still fits
    ui.textPasteLines = lines;
    ui.textPasteTotal = Label("textPasteTotal", panel, {0.5f, 0}, {0, 140}, {580, 30}, 22);
    ui.textPasteCapacity = Label("textPasteCapacity", panel, {0.5f, 0}, {0, 108}, {580, 30}, 20);
    Made buildButton = Button("ButtonPasteBuild", "textPasteBuild", panel, {0.5f, 0}, {-110, 45}, {200, 56},
                              kAccent, Call(build, &BuildVehicle::BuildPasted));
    ui.textPasteBuild = buildButton.caption;
    Made cancel = Button("ButtonPasteCancel", "textPasteCancel", panel, {0.5f, 0}, {110, 45}, {200, 56},
                         kButton, Call(build, &BuildVehicle::CancelPaste));
    ui.textPasteCancel = cancel.caption;
    panel->SetActive(false);
}

}  // namespace

void BuildGarageToolsLayout(BuildVehicle& build, GameObject* canvas) {
    GarageToolsPanel& ui = build.tools().ui;
    BuildColumn(ui, build, canvas);
    // Above the palette and below the paste summary, so a refusal shows while it is open.
    // By touch a little lower, under the mode choice on a 1600 x 720 screen.
    ui::Text* notice =
        Label("textGarageNotice", canvas, {0.5f, 0}, {0, touch::Pick(105, 102)}, {760, 30}, 22);
    // On a canvas 720 high the summary's lower edge is 360 + 35 - 270 = 125 above the bottom, and
    // the notice reaches 105 + 15 = 120, or 117 by touch, so the two don't overlap.
    notice->color = Color{1, 0.85f, 0.4f, 1};
    ui.textGarageNotice = notice;
    BuildPasteSummary(ui, build, canvas);
}

}  // namespace game
