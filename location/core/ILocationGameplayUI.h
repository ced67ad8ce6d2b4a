#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "location/ui/ILocationGameUI.h"
#include "location/ui/ISetup.h"

namespace session {
class DataCollectible;
}

namespace location {

class ILocationGameData;

// The heads-up display of a location game as the gameplay and the manager see it: a panel that
// starts and ends with the play, offers the spendables of the bar and reports their focus and use.
class ILocationGameplayUI : public virtual ILocationGameUI, public virtual ISetup {
public:
    using SpendableEvent = engine::Delegate<void(const std::string&)>;

    // Focus changes in the bar (spendable ids).
    SpendableEvent OnFocusSpendable;
    SpendableEvent OnUnfocusSpendable;
    // A use is being prepared, a use is asked for (spendable ability type names).
    SpendableEvent OnPreExecuteSpendableAbility;
    SpendableEvent OnTryExecuteSpendableAbility;
    // The result of a use (spendable id, successful).
    engine::Delegate<void(const std::string&, bool)> OnExecuteSpendableAbility;
    // The player's total stock reached 0.
    engine::Delegate<void()> OnSpendablesDepleted;

    virtual void DoDataUpdate(ILocationGameData* data) = 0;
    virtual void GameStart(Callback callback) = 0;
    virtual void GameOver(Callback callback) = 0;
    virtual void SetCollectibleDataAsset(std::shared_ptr<session::DataCollectible> collectible) = 0;
    // Rebuilds the bar of spendables.
    virtual void ShowSpendables() = 0;
    virtual void ClearSpendablesSpent() = 0;
    // Uses counted in this game by spendable id; none outside set-up and clean-up.
    virtual const std::map<std::string, int>* SpendablesSpent() const = 0;
};

}  // namespace location
