#pragma once
// The garage's tools beyond building block by block: mirror building, undo and redo, and
// blueprints through the clipboard. It hears every step of the block in hand and records
// purchases and sales, and gives the tool buttons and keys their handlers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/garage/blueprint.h"
#include "game/garage/build_history.h"
#include "game/garage/mirror_building.h"
#include "game/garage/placement_hooks.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BlockPalette;
class BlockPlacement;
class FiguresDisplay;
class GarageContext;
struct BlockSelection;

// The tool widgets, set by the tools' layout; named as the scene objects.
struct GarageToolsPanel {
    using ObjectRef = engine::Weak<engine::GameObject>;
    using TextRef = engine::Weak<engine::ui::Text>;
    ObjectRef ButtonMirrorBuilding, ButtonUndo, ButtonRedo, ButtonCopyVehicle, ButtonPasteVehicle,
        PanelPasteSummary;
    engine::Weak<engine::ui::Image> imageMirrorBuilding;  // lit while mirror building is on
    TextRef textMirrorBuilding, textUndo, textRedo, textCopyVehicle, textPasteVehicle, textGarageNotice,
        textPasteTitle, textPasteLines, textPasteTotal, textPasteCapacity, textPasteBuild, textPasteCancel;
};

class GarageTools : public PlacementHooks {
public:
    static constexpr float kNoticeSeconds = 3.0f;

    GarageTools(GarageContext& context, BlockSelection& selection, BlockPalette& palette,
                BlockPlacement& placement, FiguresDisplay& figures)
        : context_(context),
          selection_(selection),
          palette_(palette),
          placement_(placement),
          figures_(figures),
          mirror_(context, placement, selection),
          history_(context) {}

    GarageToolsPanel ui;

    void Start();
    // Every frame: the keys, the notice, captions in the current language, button states.
    void Update();

    // Button handlers.
    void ToggleMirror();
    void Undo();
    void Redo();
    void CopyVehicle();
    void PasteVehicle();
    void BuildPasted();
    void CancelPaste();
    // Runs a purchase or sale and records it as one step.
    void Recorded(const std::function<void()>& action);

    const MirrorBuilding& mirror() const { return mirror_; }
    BuildHistory& history() { return history_; }
    const BuildHistory& history() const { return history_; }
    const std::optional<PasteSummary>& pasteSummary() const { return paste_; }
    const std::string& noticeKey() const { return noticeKey_; }

    // PlacementHooks.
    bool CoversVehicle() const override;
    void BlockTaken(bool isNew) override;
    void BlockSnapped() override;
    void BlockMoved() override;
    std::string PutDownRefusal() override;
    int PutDownCompanions() override;
    int DeleteCompanions() override;
    void BlockReleased() override;

private:
    // A block in hand, a vehicle being built or the paste summary open: the tools wait.
    bool Busy() const;
    void AfterChange(ChangeResult result, std::string_view refusedMoneyKey);
    // The palette counts, the figures and the shop's sale button after the store moved.
    void ShowChangedStore();
    void Notice(std::string_view key, const std::string& log = {});
    void ShowCaptions();
    void ShowSummary();
    void ShowButtons();

    GarageContext& context_;
    BlockSelection& selection_;
    BlockPalette& palette_;
    BlockPlacement& placement_;
    FiguresDisplay& figures_;
    MirrorBuilding mirror_;
    BuildHistory history_;
    std::optional<PasteSummary> paste_;
    std::string noticeKey_;
    float noticeLeft_ = 0;  // seconds
    std::string language_;
};

}  // namespace game
