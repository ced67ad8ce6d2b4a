/*
 * Fires once per preferences key: the first event spends the key, and a key already present blocks
 * firing.
 */
#include "tutorials/PreferencesTrigger.h"

#include <utility>

#include "tutorials/TriggerPrefs.h"

namespace tutorials {

PreferencesTrigger::PreferencesTrigger(std::string key) : _key(std::move(key)) {}

void PreferencesTrigger::RegisterEvent(GameEvent /*gameEvent*/) {
    if (!detail::TrySpendKey(_key)) return;
    if (OnTriggered) OnTriggered();
}

}  // namespace tutorials
