#pragma once
#include <functional>
#include <string>

#include "tutorials/ITutorialTrigger.h"

namespace tutorials {

// Fires on the first event that satisfies its predicate while its preferences key is absent.
class PersistentPredicateTrigger : public ITutorialTrigger {
public:
    using Predicate = std::function<bool(GameEvent)>;

    PersistentPredicateTrigger(std::string key, Predicate predicate);

    void RegisterEvent(GameEvent gameEvent) override;

private:
    const std::string _key;
    const Predicate _predicate;
};

}  // namespace tutorials
