#pragma once
// The palette: block kind tabs, the block buttons and choosing a block, which fills the buy
// panel with its name, icon, figures and prices.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/core/block_type.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class ButtonBlock;
class GarageContext;
struct BlockSelection;

class BlockPalette {
public:
    BlockPalette(GarageContext& context, BlockSelection& selection)
        : context_(context), selection_(selection) {}

    // The block buttons: the children of the palette strip.
    void CollectButtons();
    void ChooseTab(BlockType kind);
    // A palette button was pressed; ignored while a block is in hand.
    void Select(ButtonBlock* button, const std::string& block, const std::string& icon, bool blockInHand);
    void RefreshCounts();
    const std::vector<engine::Weak<ButtonBlock>>& buttons() const { return buttons_; }

    // The localised label of a block parameter; other names unchanged.
    static std::string ParameterLabel(std::string_view name);
    // Width := the visible children's widths plus the layout spacing between them.
    static void FitToVisibleChildren(engine::ui::RectTransform* rect);

private:
    GarageContext& context_;
    BlockSelection& selection_;
    std::vector<engine::Weak<ButtonBlock>> buttons_;
};

}  // namespace game
