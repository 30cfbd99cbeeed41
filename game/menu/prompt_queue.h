#pragma once
// The garage's cards that open by themselves (the name, the gift row, the advertising
// question, the rating prompt) come one at a time, in that order: a panel that
// opens while an earlier one is still up waits, hidden, and opens when that one closes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class PromptQueue : public engine::Component {
public:
    // In the order they are shown.
    std::vector<engine::Weak<engine::GameObject>> prompts;

    // A card is up or waiting for its turn: panels that open by themselves wait too.
    bool Busy() const;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "PromptQueue"; }

protected:
    void LateUpdate() override;

private:
    std::vector<engine::GameObject*> waiting_;
};

}  // namespace game
