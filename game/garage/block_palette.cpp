/*
 * Runs the strip of block buttons and turns a press on one into the garage's current selection and
 * the shop's offer. The buttons are gathered once from the strip's children and held weakly, so
 * later passes skip those that have gone. Choosing a tab toggles the buttons by kind and then
 * resizes the strip to what remains visible. Selecting a block writes the shared BlockSelection,
 * whose createName is what lets the placement code create a block by dragging.
 */
#include "game/garage/block_palette.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/block_catalog.h"
#include "game/core/block_definition.h"
#include "game/core/localization_text.h"
#include "game/core/player_prefs_safe.h"
#include "game/garage/block_selection.h"
#include "game/garage/button_block.h"
#include "game/garage/garage_context.h"
#include "game/menu/localized_text.h"
#include "game/menu/menu_ui.h"

namespace game {

using engine::GameObject;

void BlockPalette::CollectButtons() {
    // Cleared first, so collecting again adds no duplicates, and a missing menu or strip leaves
    // the list empty.
    buttons_.clear();
    MenuUI* menu = context_.menu();
    GameObject* list = menu ? menu->build().blockList() : nullptr;
    if (!list) return;
    for (engine::Transform* child : list->transform().children())
        if (ButtonBlock* b = child->gameObject()->GetComponent<ButtonBlock>()) buttons_.emplace_back(b);
}

void BlockPalette::ChooseTab(BlockType kind) {
    MenuUI* menu = context_.menu();
    if (menu) context_.Play(menu->sounds().click());
    for (const auto& b : buttons_)
        if (ButtonBlock* button = b.get())
            button->gameObject()->SetActive(button->typeBlock.blockType == kind);
    if (!menu) return;
    // Must follow the toggling above, because only active children are measured.
    if (GameObject* list = menu->build().blockList()) FitToVisibleChildren(engine::ui::RectOf(list));
    menu->shop().Open(false);
}

void BlockPalette::RefreshCounts() {
    for (const auto& b : buttons_)
        if (ButtonBlock* button = b.get()) button->CheckNumberBlock();
}

void BlockPalette::FitToVisibleChildren(engine::ui::RectTransform* rect) {
    if (!rect) return;
    float spacing = 0;
    if (auto* layout = rect->GetComponent<engine::ui::LinearLayoutGroup>()) spacing = layout->spacing;
    float width = 0;
    int visible = 0;
    for (engine::Transform* child : rect->transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        auto* childRect = child->gameObject()->GetComponent<engine::ui::RectTransform>();
        // Each visible child brings one spacing, and the last is taken off below: three children
        // 100 wide with spacing 10 give 330 - 10 = 320. With none visible the width is 0.
        width += (childRect ? childRect->rect().width : 0) + spacing;
        ++visible;
    }
    if (visible > 0) width -= spacing;
    rect->SetSizeWithCurrentAnchors(0, width);
}

std::string BlockPalette::ParameterLabel(std::string_view name) {
    static constexpr std::pair<std::string_view, const char*> kKeys[] = {
        {"strength", "textParameter_Strength"},       {"power", "textParameter_power"},
        {"energy", "textParameter_energy"},           {"recovery", "textParameter_recovery"},
        {"damage", "textParameter_damage"},           {"fire_rate", "textParameter_fire_rate"},
        {"consumption", "textParameter_consumption"}, {"max_mass", "textParameter_max_mass"}};
    for (const auto& [parameter, key] : kKeys)
        if (name == parameter) return LocalizationText::GetText(key);
    // A name outside the table is shown as it is.
    return std::string(name);
}

void BlockPalette::Select(ButtonBlock* button, const std::string& block, const std::string& icon,
                          bool blockInHand) {
    if (blockInHand || block.empty()) return;
    MenuUI* menu = context_.menu();
    if (!menu) return;
    // Looked up before selection_ is touched, so an unknown block leaves the earlier choice in
    // place.
    auto definition = BlockCatalog::Find(block);
    if (!definition) {
        engine::Log::Warning("Нет блока " + block + ": " + definition.error());
        return;
    }
    context_.Play(menu->sounds().click());
    // The owned count is stored under the block's own name.
    const int owned = PlayerPrefsSafe::GetInt(block);
    selection_.name = block;
    selection_.button = button;
    ShopPanel& shop = menu->shop();
    // With none owned the shop opens at once and offers no sale; otherwise it keeps its open or
    // closed state.
    if (owned <= 0) shop.Open(true);
    shop.ShowSaleButton(owned > 0);
    shop.ShowBuyButton(true);
    shop.CloseSaleConfirm();

    const BlockDefinition& def = **definition;
    ShopOffer offer;
    offer.name = LocalizedText::TextOr("block_" + block, def.nameBlock);
    offer.icon = icon;
    const engine::Culture culture = engine::Culture::Current();
    for (const ParametersBlock& p : def.parametersBlocks)
        offer.parameters.emplace_back(ParameterLabel(NameParameterName(p.parameterName)),
                                      culture.Format(p.valueParameter));
    // Integer division rounds the sale price down: a price of 75 sells for 37.
    const std::string salePrice = std::to_string(def.priceBlock / 2) + "$";
    offer.price = std::to_string(def.priceBlock) + " $";
    offer.saleQuestion = LocalizationText::GetText("TextSale") + " " + salePrice;
    offer.saleButton = LocalizedText::TextOr("text_btn_sell", "") + " " + salePrice;
    shop.Show(offer);
    selection_.price = def.priceBlock;
    // Left empty when none is owned, so the block can be bought but not dragged onto the vehicle.
    selection_.createName = owned > 0 ? block : std::string();
}

}  // namespace game
