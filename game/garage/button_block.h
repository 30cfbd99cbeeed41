#pragma once
// One button of the garage palette: the block it offers, its icon and the owned count.
// Pressing it selects the block in the build controller; holding and dragging up from it
// takes a new block into the hand.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/core/block_type.h"
#include "game/core/safe_int.h"

namespace game {

class ButtonBlock : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr float kIconScale = 0.75f;

    TypeBlock typeBlock;
    std::string nameBlock;    // block asset name
    std::string spriteBlock;  // icon sprite name
    SafeInt numberBlock;      // owned count as last shown

    // Owned count from the store into numberBlock and the second child's text; a negative
    // stored count is repaired to 0.
    void CheckNumberBlock();

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "ButtonBlock"; }

protected:
    void Start() override;
};

}  // namespace game
