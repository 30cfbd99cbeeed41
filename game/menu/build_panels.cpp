/*
 * Shows the capacity panel and fills in the price text given by the caller.
 */
#include "game/menu/build_panels.h"

namespace game {

void BuildPanels::OpenCapacity(const std::string& price) {
    widgets_.Show("PanelAddSpaceBlock", true);
    widgets_.SetText("PanelAddSpaceBlock/textPriceAddSpace", price);
}

}  // namespace game
