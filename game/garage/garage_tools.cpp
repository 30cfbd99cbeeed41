/*
 * Drives the tool buttons of the garage: mirror building, undo and redo, copying and pasting a
 * vehicle, with their notices. Start() registers this object as the placement's hooks, through
 * which a block being taken, moved, put down or released reaches the mirror and the history. Undo,
 * redo and a built paste move the store, after which ShowChangedStore() brings the screen up to
 * date. While paste_ holds a summary, Busy() keeps undo, redo, copy and a second paste out.
 */
#include "game/garage/garage_tools.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/clipboard.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/localization_text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/vehicle_string.h"
#include "game/garage/block_palette.h"
#include "game/garage/block_placement.h"
#include "game/garage/block_selection.h"
#include "game/garage/figures_display.h"
#include "game/garage/garage_context.h"
#include "game/menu/menu_ui.h"

namespace game {

using engine::Input;
using engine::KeyCode;

namespace {

const engine::Color kLit{0.2f, 0.55f, 0.25f, 0.95f};
const engine::Color kUnlit{0.22f, 0.25f, 0.3f, 0.95f};
const engine::Color kWarning{1, 0.4f, 0.3f, 1};

std::string Text(std::string_view key) {
    return LocalizationText::GetText(key);
}

void SetInteractable(const GarageToolsPanel::ObjectRef& obj, bool on) {
    engine::GameObject* o = obj.get();
    if (auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr) button->interactable = on;
}

}  // namespace

void GarageTools::Start() {
    placement_.SetHooks(this);
    ShowCaptions();
    ShowButtons();
    GarageContext::Show(ui.PanelPasteSummary, false);
}

void GarageTools::Update() {
    // The language is polled; an open paste summary is built from translated text, so it is
    // rebuilt along with the captions.
    if (LocalizationText::GetLanguage() != language_) {
        ShowCaptions();
        if (paste_) ShowSummary();
    }
    MenuUI* menu = context_.menu();
    const bool typing = menu && menu->cards().nameInputShown();
    // Shortcuts stay off while a name is being typed, so Ctrl+Z in the field does not undo a build
    // step.
    if (!typing && Input::GetKey(KeyCode::LeftControl)) {
        if (Input::GetKeyDown(KeyCode::Z)) Input::GetKey(KeyCode::LeftShift) ? Redo() : Undo();
        if (Input::GetKeyDown(KeyCode::Y)) Redo();
    }
    if (noticeLeft_ > 0) {
        noticeLeft_ -= engine::Time::deltaTime;
        if (noticeLeft_ <= 0) {
            // With the key gone, a later language change does not bring the expired notice back.
            noticeKey_.clear();
            GarageContext::SetText(ui.textGarageNotice, "");
        }
    }
    ShowButtons();
}

void GarageTools::ShowCaptions() {
    language_ = LocalizationText::GetLanguage();
    GarageContext::SetText(ui.textMirrorBuilding, Text("text_mirror"));
    GarageContext::SetText(ui.textUndo, Text("text_undo"));
    GarageContext::SetText(ui.textRedo, Text("text_redo"));
    GarageContext::SetText(ui.textCopyVehicle, Text("text_copy_vehicle"));
    GarageContext::SetText(ui.textPasteVehicle, Text("text_paste_vehicle"));
    GarageContext::SetText(ui.textPasteTitle, Text("text_paste_title"));
    GarageContext::SetText(ui.textPasteBuild, Text("text_paste_build"));
    GarageContext::SetText(ui.textPasteCancel, Text("text_paste_cancel"));
    if (!noticeKey_.empty()) GarageContext::SetText(ui.textGarageNotice, Text(noticeKey_));
}

void GarageTools::ShowButtons() {
    if (engine::ui::Image* image = ui.imageMirrorBuilding.get())
        image->color = mirror_.enabled() ? kLit : kUnlit;
    const bool busy = Busy();
    // Undo() and Redo() check Busy() themselves as well, since the keys reach them without passing
    // a button.
    SetInteractable(ui.ButtonUndo, !busy && history_.CanUndo());
    SetInteractable(ui.ButtonRedo, !busy && history_.CanRedo());
}

bool GarageTools::Busy() const {
    const GarageVehicle& vehicle = context_.vehicle();
    MenuUI* menu = context_.menu();
    return placement_.blockInHand() || !vehicle.bound() || vehicle.assembling() || paste_.has_value() ||
           (menu && BlockPlacement::CardUp(*menu));
}

void GarageTools::Notice(std::string_view key, const std::string& log) {
    if (!log.empty()) engine::Log::Info(log);
    // The key is stored rather than the text, so ShowCaptions() can translate a notice still on
    // screen. A new notice replaces the old one and restarts the time.
    noticeKey_ = std::string(key);
    noticeLeft_ = kNoticeSeconds;
    GarageContext::SetText(ui.textGarageNotice, Text(key));
}

void GarageTools::ToggleMirror() {
    MenuUI* menu = context_.menu();
    if (!mirror_.SetEnabled(!mirror_.enabled())) {
        if (menu) context_.Play(menu->sounds().error());
        return;
    }
    if (menu) context_.Play(menu->sounds().click());
    ShowButtons();
}

bool GarageTools::CoversVehicle() const {
    // An open summary claims the pointer everywhere, not just over its panel.
    if (paste_) return true;
    // A press on a tool button is for the button, not for a block behind it.
    const engine::Vector2 pointer = Input::mousePosition();
    for (const auto* button : {&ui.ButtonMirrorBuilding, &ui.ButtonUndo, &ui.ButtonRedo,
                               &ui.ButtonCopyVehicle, &ui.ButtonPasteVehicle}) {
        engine::GameObject* obj = button->get();
        // A hidden button is passed over, so its screen area stays usable for the vehicle.
        if (obj && obj->activeInHierarchy() && engine::ui::ScreenRectOf(obj).Contains(pointer)) return true;
    }
    return false;
}

// While the vehicle is still being built its record is partial, but the same before and after:
// the step then moves only the store, never the file.
void GarageTools::Recorded(const std::function<void()>& action) {
    // The snapshot has to precede the action: RecordSince() gets it as the earlier state of the
    // step.
    const GarageState before = GarageState::Capture(context_);
    action();
    history_.RecordSince(before);
}

void GarageTools::Undo() {
    if (Busy()) return;
    AfterChange(history_.Undo(), "text_undo_no_money");
}

void GarageTools::Redo() {
    if (Busy()) return;
    AfterChange(history_.Redo(), "text_redo_no_money");
}

void GarageTools::AfterChange(ChangeResult result, std::string_view refusedMoneyKey) {
    MenuUI* menu = context_.menu();
    switch (result) {
        case ChangeResult::Done:
            if (menu) context_.Play(menu->sounds().click());
            break;
        case ChangeResult::NoMoney:
            Notice(refusedMoneyKey, "Недостаточно денег!");
            if (menu) {
                context_.Play(menu->sounds().noMoney());
                menu->FlashMoney();
            }
            return;
        case ChangeResult::NoStock:
            Notice("text_undo_no_stock", "Блока нет на складе");
            if (menu) context_.Play(menu->sounds().error());
            return;
        case ChangeResult::Refused:
            if (menu) context_.Play(menu->sounds().error());
            return;
    }
    ShowChangedStore();
}

void GarageTools::ShowChangedStore() {
    MenuUI* menu = context_.menu();
    palette_.RefreshCounts();
    // A step may swap one block for another and leave the entry count equal, so the recount is
    // forced.
    figures_.RecountNextFrame();
    if (menu && menu->shop().shown() && !selection_.name.empty()) {
        // The selected block's name doubles as the store key of its stock, so a step that used up
        // the last one turns the sale button off. A confirmation left open would refer to the
        // stock before the step.
        menu->shop().ShowSaleButton(PlayerPrefsSafe::GetInt(selection_.name) > 0);
        menu->shop().CloseSaleConfirm();
    }
    ShowButtons();
}

void GarageTools::CopyVehicle() {
    MenuUI* menu = context_.menu();
    if (Busy()) return;
    if (!engine::Clipboard::SetText(blueprint::Copy(context_))) {
        Notice("text_copy_failed", "Буфер обмена не принял чертёж");
        if (menu) context_.Play(menu->sounds().error());
        return;
    }
    Notice("text_vehicle_copied");
    if (menu) context_.Play(menu->sounds().click());
}

void GarageTools::PasteVehicle() {
    MenuUI* menu = context_.menu();
    if (Busy()) return;
    const GarageState now = GarageState::Capture(context_);
    std::string refusal;
    // Read() yields no summary for text it rejects and gives the reason as a text key, shown as
    // the notice.
    std::optional<PasteSummary> summary = blueprint::Read(engine::Clipboard::GetText(), now, &refusal);
    if (!summary) {
        Notice(refusal);  // the reader wrote the one log line
        if (menu) context_.Play(menu->sounds().error());
        return;
    }
    if (menu) context_.Play(menu->sounds().click());
    paste_ = std::move(summary);
    ShowSummary();
    GarageContext::Show(ui.PanelPasteSummary, true);
}

void GarageTools::ShowSummary() {
    if (!paste_) return;
    std::string lines;
    for (const PasteSummary::Line& line : paste_->lines) {
        // The owned figure is capped at the need: with 9 in stock and 4 needed the line says 4.
        // The shortage and its unit price are added only when something is missing.
        lines += line.display + " ×" + std::to_string(line.needed) + " — " + Text("text_paste_owned") + " " +
                 std::to_string(std::min(line.owned, line.needed));
        if (line.missing > 0)
            lines += ", " + Text("text_paste_missing") + " " + std::to_string(line.missing) + " × " +
                     std::to_string(line.price) + "$";
        lines += "\n";
    }
    if (paste_->lines.empty()) lines = Text("text_paste_empty");
    GarageContext::SetText(ui.textPasteLines, lines);
    GarageContext::SetText(ui.textPasteTotal,
                           Text("text_paste_total") + " " + std::to_string(paste_->totalPrice) + "$");
    GarageContext::SetText(ui.textPasteCapacity, Text("text_paste_capacity") + " " +
                                                     std::to_string(paste_->blocks) + "/" +
                                                     std::to_string(paste_->capacity));
    if (engine::ui::Text* capacity = ui.textPasteCapacity.get())
        capacity->color = paste_->overCapacity() ? kWarning : engine::Color::White();
}

void GarageTools::BuildPasted() {
    MenuUI* menu = context_.menu();
    // Busy() cannot be used here, since the open summary itself makes it true; its other
    // conditions are repeated one by one, except for the card check.
    if (!paste_ || placement_.blockInHand() || context_.vehicle().assembling() || !context_.vehicle().bound())
        return;
    if (paste_->overCapacity()) {
        Notice("text_paste_over_capacity", "Достигнут лимит деталей!");
        if (menu) context_.Play(menu->sounds().error());
        return;
    }
    // Read again: the stock or the wallet may have moved since the summary was shown.
    const GarageState now = GarageState::Capture(context_);
    // The vehicle is written out and read back so that needs and prices are worked out against the
    // new snapshot.
    std::optional<PasteSummary> fresh = blueprint::Read(VehicleString::Write(paste_->vehicle), now);
    if (!fresh) return CancelPaste();
    // The target is expressed as a state and compared with the present one, so the build is an
    // ordinary change that undo can reverse.
    std::optional<GarageChange> change = GarageChange::Between(now, fresh->Target(now));
    if (!change) return CancelPaste();  // the same vehicle: nothing to build
    const ChangeResult result = change->Apply(context_, true);
    if (result == ChangeResult::NoMoney) {
        Notice("text_paste_no_money", "Недостаточно денег!");
        if (menu) {
            context_.Play(menu->sounds().noMoney());
            menu->FlashMoney();
        }
        // The summary and its panel are kept, so the player can press build again once the wallet
        // allows it.
        return;
    }
    if (result != ChangeResult::Done) {
        if (menu) context_.Play(menu->sounds().error());
        return;
    }
    // Pushed only after Apply() succeeded, so a failed build adds no step to the history.
    history_.Push(std::move(*change));
    paste_.reset();
    GarageContext::Show(ui.PanelPasteSummary, false);
    // A total above 0 means blocks had to be bought; a build entirely from stock gets the placing
    // sound.
    if (menu) context_.Play(fresh->totalPrice > 0 ? menu->sounds().cash() : menu->sounds().blockPlaced());
    ShowChangedStore();
}

void GarageTools::CancelPaste() {
    if (MenuUI* menu = context_.menu()) context_.Play(menu->sounds().click());
    // Emptying paste_ is what frees Busy(); hiding the panel alone would leave the tools locked.
    paste_.reset();
    GarageContext::Show(ui.PanelPasteSummary, false);
}

void GarageTools::BlockTaken(bool isNew) {
    // The history step opens before the mirror reacts and closes in BlockReleased() after it, so
    // the mirror's changes fall inside the step.
    history_.Begin();
    mirror_.Taken(isNew);
}

void GarageTools::BlockSnapped() {
    mirror_.Snapped();
}

void GarageTools::BlockMoved() {
    mirror_.Sync();
}

std::string GarageTools::PutDownRefusal() {
    // An empty key means the mirror has no objection; otherwise the key is shown as a notice and
    // handed back to the caller.
    std::string key = mirror_.Refusal();
    if (!key.empty()) Notice(key, "Зеркальный блок не ставится: " + key);
    return key;
}

int GarageTools::PutDownCompanions() {
    return mirror_.PutDown();
}

int GarageTools::DeleteCompanions() {
    return mirror_.Delete();
}

void GarageTools::BlockReleased() {
    mirror_.Released();
    history_.End();
    ShowButtons();
}

}  // namespace game
