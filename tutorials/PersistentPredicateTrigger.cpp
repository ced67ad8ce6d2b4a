/*
 * Fires once per preferences key, on an event its predicate accepts.
 */
#include "tutorials/PersistentPredicateTrigger.h"

#include <utility>

#include "tutorials/TriggerPrefs.h"

namespace tutorials {

PersistentPredicateTrigger::PersistentPredicateTrigger(std::string key, Predicate predicate)
    : _key(std::move(key)), _predicate(std::move(predicate)) {}

void PersistentPredicateTrigger::RegisterEvent(GameEvent gameEvent) {
    // A trigger made without a predicate never matches.
    if (!_predicate || !_predicate(gameEvent)) return;
    // Spent only after the predicate matches, so other events leave the key unused.
    if (!detail::TrySpendKey(_key)) return;
    if (OnTriggered) OnTriggered();
}

}  // namespace tutorials
