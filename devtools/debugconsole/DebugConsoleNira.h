#pragma once
#include <memory>

#include "devtools/debugconsole/DebugConsoleGame.h"

namespace backend {
struct PayloadTransactionSpendable;
}

namespace devtools {

// The legacy map game's pages: wheel of fortune, experience and performance. The account page's
// results make the legacy facade ask for the player state again.
class DebugConsoleNira : public DebugConsoleGame {
public:
    void DoFreeSpendablesSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> payload);
    void DoAccountReset();
    void DoCoinsSet(int coins);

protected:
    engine::Routine CreateOptionsCr() override;
};

}  // namespace devtools
