/*
 * Claims a preferences key once: an absent key is stored and gives true, a present one false.
 */
#include "tutorials/TriggerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/services/Prefs.h"

namespace tutorials::detail {

bool TrySpendKey(const std::string& key) {
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    if (prefs.HasKey(key)) return false;
    prefs.SetInt(key, 1);
    return true;
}

}  // namespace tutorials::detail
