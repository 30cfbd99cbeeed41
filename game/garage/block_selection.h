#pragma once
// The block the palette chose: what a drag creates, what the shop buys or sells, and the
// button whose count to refresh. Shared by the palette, placement and shop.
#include <string>

#include "engine/core/object.h"
#include "game/core/safe_int.h"

namespace game {

class ButtonBlock;

struct BlockSelection {
    std::string createName;  // what a drag from the palette creates; empty when none may be
    std::string name;        // inventory key to buy, sell, take from or give back to
    engine::Weak<ButtonBlock> button;
    SafeInt price;

    void RefreshButton() const;
    void ClearNames() {
        createName.clear();
        name.clear();
    }
};

}  // namespace game
