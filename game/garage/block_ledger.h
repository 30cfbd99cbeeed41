#pragma once
// Money and owned blocks move together: each operation is one store commit of the balance,
// the owned count and the daily-task counter it feeds, so a crash keeps all of it or none.
#include <string_view>

namespace game {

// Where the money lives; the garage passes the menu's wallet.
class Wallet {
public:
    virtual ~Wallet() = default;
    virtual int Balance() = 0;
    // Adds (a negative amount spends); false when the wallet refused the change.
    virtual bool Add(int amount) = 0;
    // Reads the balance again after a change was rolled back.
    virtual void Refresh() = 0;
};

enum class LedgerResult {
    Done,
    NoMoney,       // the balance is below the price
    NothingOwned,  // nothing of that block to sell
    Refused,       // a value would leave its range, or the store could not commit
};

namespace block_ledger {

// Pays `price` for one more `block`; counts one block bought for the daily tasks.
LedgerResult Buy(Wallet& wallet, std::string_view block, int price);
// Gives one owned `block` for half its price; counts the money earned for the daily tasks.
LedgerResult Sell(Wallet& wallet, std::string_view block, int price);
// A new block put on the vehicle leaves the stock; a placed block deleted goes back to it.
bool TakeFromStock(std::string_view block, int count = 1);
bool ReturnToStock(std::string_view block, int count = 1);

}  // namespace block_ledger

}  // namespace game
