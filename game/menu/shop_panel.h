#pragma once
// The shop of one block (PanelBuyBlock): its name, icon and parameters, the buy button with
// the price and the sale with its confirmation.
#include <string>
#include <utility>
#include <vector>

#include "game/menu/widget_finder.h"

namespace game {

struct ShopOffer {
    std::string name;
    std::string icon;                                             // sprite name
    std::vector<std::pair<std::string, std::string>> parameters;  // label, value
    std::string price;                                            // on the buy button
    std::string saleQuestion;                                     // over the sale's confirmation
    std::string saleButton;  // the sale button says what it does, with the price
};

class ShopPanel {
public:
    explicit ShopPanel(WidgetFinder& widgets) : widgets_(widgets) {}

    void Open(bool open) { widgets_.Show(kPanel, open); }
    bool shown() { return widgets_.Shown(kPanel); }
    // Shows the block; rows the panel has no room for are left out.
    void Show(const ShopOffer& offer);
    void ShowBuyButton(bool shown) { widgets_.Show("PanelBuyBlock/ButtonBuyBlok", shown); }
    void ShowSaleButton(bool shown) { widgets_.Show("PanelBuyBlock/ButtonSale", shown); }
    void CloseSaleConfirm() { widgets_.Show("PanelBuyBlock/PanelConfirmSale", false); }

private:
    static constexpr const char* kPanel = "PanelBuyBlock";
    WidgetFinder& widgets_;
};

}  // namespace game
