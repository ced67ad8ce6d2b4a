#pragma once

namespace core {

// The legacy data manager's fetch of the impulse-purchase reward spendables, as the driving
// warning panel starts it when it closes online. The legacy data manager's fetch belongs to
// another issue; until something registers here the panel logs that the fetch was skipped. The
// registrant is an engine object, kept weakly per engine.
class ILegacyImpulsePurchaseRewards {
public:
    virtual ~ILegacyImpulsePurchaseRewards() = default;

    // deferred: the rewards are handed out later, not at the answer.
    virtual void GetImpulsePurchaseRewardSpendables(bool deferred) = 0;

    static ILegacyImpulsePurchaseRewards* Current();
    // Null unregisters; an implementation that is not an engine object is refused (logged).
    static void SetCurrent(ILegacyImpulsePurchaseRewards* service);
};

}  // namespace core
