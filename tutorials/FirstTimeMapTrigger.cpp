/*
 * Watches for a playable location followed by the map, then spends a stored key so that the
 * trigger doesn't repeat.
 */
#include "tutorials/FirstTimeMapTrigger.h"

#include "tutorials/TriggerPrefs.h"

namespace tutorials {

FirstTimeMapTrigger::FirstTimeMapTrigger(const std::string& gameID, const std::string& userName)
    : _key(Key(gameID, userName)) {}

std::string FirstTimeMapTrigger::Key(const std::string& gameID, const std::string& userName) {
    return gameID + "_" + userName + "_tutorial_firstTimeMap";
}

void FirstTimeMapTrigger::RegisterEvent(GameEvent gameEvent) {
    if (gameEvent == GameEvent::PlayableLocation) _enteredPlayableLocation = true;
    if (!_enteredPlayableLocation || gameEvent != GameEvent::Map) return;
    // Tried only once both events have come: for Map, PlayableLocation, Map, the first Map leaves
    // the key untouched.
    if (!detail::TrySpendKey(_key)) return;
    if (OnTriggered) OnTriggered();
}

}  // namespace tutorials
