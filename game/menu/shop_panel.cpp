/*
 * Fills the block shop's widgets from one offer. Show only writes content: opening the panel and
 * showing its buttons are separate calls, and a widget that cannot be found is skipped while the
 * rest are still filled.
 */
#include "game/menu/shop_panel.h"

#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void ShopPanel::Show(const ShopOffer& offer) {
    widgets_.SetText("PanelBuyBlock/textNameBlock", offer.name);
    if (auto* image = widgets_.Get<engine::ui::Image>("PanelBuyBlock/iconBlock")) {
        image->sprite = offer.icon;
        // Resized after the sprite is set, since the native size comes from the sprite.
        image->SetNativeSize();
    }
    if (engine::GameObject* rows = widgets_.Object("PanelBuyBlock/Parameters")) {
        const auto& children = rows->transform().children();
        // All rows go off first, so a shorter offer leaves no rows of the previous one: three
        // parameters in five rows show three.
        for (engine::Transform* row : children) row->gameObject()->SetActive(false);
        for (size_t i = 0; i < offer.parameters.size() && i < children.size(); ++i) {
            engine::GameObject* row = children[i]->gameObject();
            row->SetActive(true);
            // Inactive texts are included; the first found takes the label, the second the value.
            auto texts = row->GetComponentsInChildren<engine::ui::Text>(true);
            if (texts.size() > 0) texts[0]->text = offer.parameters[i].first;
            if (texts.size() > 1) texts[1]->text = offer.parameters[i].second;
        }
    }
    widgets_.SetText("PanelBuyBlock/ButtonBuyBlok/textBuy", offer.price);
    widgets_.SetText("PanelBuyBlock/PanelConfirmSale/textSale", offer.saleQuestion);
    if (engine::GameObject* sale = widgets_.Object("PanelBuyBlock/ButtonSale"))
        if (auto* caption = sale->GetComponentInChildren<engine::ui::Text>(true))
            caption->text = offer.saleButton;
}

}  // namespace game
