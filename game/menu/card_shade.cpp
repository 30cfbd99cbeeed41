/*
 * Keeps the stacking of cards in step with which ones are active. LateUpdate compares the cards
 * with open_, the remembered opening order, and calls Arrange only when that list has changed.
 */
#include "game/menu/card_shade.h"

#include <algorithm>
#include <limits>

namespace game {

engine::GameObject* CardShade::topCard() const {
    return open_.empty() ? nullptr : open_.back();
}

void CardShade::Inspect(engine::Inspector& out) const {
    engine::GameObject* top = topCard();
    out.Field("top", top ? top->name() : std::string());
}

void CardShade::LateUpdate() {
    const std::vector<engine::GameObject*> before = open_;
    // A remembered pointer is dereferenced only after it matches an entry in cards, so a card that
    // no longer exists is dropped without being touched.
    std::erase_if(open_, [this](engine::GameObject* card) {
        return std::none_of(cards.begin(), cards.end(),
                            [card](const auto& c) { return c.get() == card && card->activeSelf(); });
    });
    for (const auto& weak : cards) {
        engine::GameObject* card = weak.get();
        if (card && card->activeSelf() && std::find(open_.begin(), open_.end(), card) == open_.end())
            open_.push_back(card);
    }
    if (open_ != before) Arrange();
}

void CardShade::Arrange() {
    engine::GameObject* cover = shade.get();
    if (!cover) return;
    cover->SetActive(!open_.empty());
    if (open_.empty()) return;
    // The open cards last, in the order they opened; the shade just under the top one.
    constexpr int kLast = std::numeric_limits<int>::max();
    // Each move to the end pushes the earlier ones down: with A then B open, A, the shade and B go
    // last in turn, leaving A, shade, B.
    for (size_t i = 0; i + 1 < open_.size(); ++i) open_[i]->transform().SetSiblingIndex(kLast);
    cover->transform().SetSiblingIndex(kLast);
    open_.back()->transform().SetSiblingIndex(kLast);
}

}  // namespace game
