#pragma once
// The building side of the garage menu: the palette's strip of blocks, the panel that turns
// the block in hand, the panel that sells block capacity and the block-limit warning.
#include <string>

#include "game/menu/widget_finder.h"

namespace game {

class BuildPanels {
public:
    explicit BuildPanels(WidgetFinder& widgets) : widgets_(widgets) {}

    engine::GameObject* blockList() { return widgets_.Object("PanelBlockList"); }
    engine::GameObject* capacityPanel() { return widgets_.Object("PanelAddSpaceBlock"); }

    void ShowRotation(bool shown) { widgets_.Show("PanelRotationBlock", shown); }
    bool rotationShown() { return widgets_.Shown("PanelRotationBlock"); }
    // Opens the capacity panel with the price of the next block of room.
    void OpenCapacity(const std::string& price);
    void FlashBlockLimit() { widgets_.Play("textMaxBlock", "maxBlock"); }

private:
    WidgetFinder& widgets_;
};

}  // namespace game
