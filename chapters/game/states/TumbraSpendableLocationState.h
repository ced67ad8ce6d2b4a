#pragma once
#include "session/states/spendable/GameSpendableLocationState.h"

namespace chapters {

// "SPENDABLE_LOCATION" of the chapter game: the spendable's environment, and the picked spendable
// flies into the inventory button.
class TumbraSpendableLocationState : public session::GameSpendableLocationState {
protected:
    void SetupState() override;
    void DoReadyToCollectSpendable() override;
};

}  // namespace chapters
