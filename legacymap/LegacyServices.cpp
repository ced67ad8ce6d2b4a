/*
 * Gives panels static access to services that live elsewhere in the app. Nothing is stored here:
 * each call looks its service up again, so one that appears or goes away later is noticed at the
 * next call.
 */
#include "legacymap/LegacyServices.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/ui/legacy/MessageManager.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/localization/LocTranslations.h"

namespace legacymap {

bool LegacyServices::IsUserAuthenticated() {
    backend::DatabaseManager* manager = backend::DatabaseManager::Instance();
    return manager && manager->IsUserAuthenticated();
}

bool LegacyServices::IsOfflineMode() {
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    return store && store->UseOfflineMode();
}

void LegacyServices::SendHostUI(const std::string& code) {
    // Just the type and the code are handed over; the empty value, id and game id come from the
    // bridge's side.
    if (host::SwiftEventManager* bridge = host::SwiftEventManager::Instance())
        bridge->SendEngineSwiftMessage(host::SwiftMessage::UI, code);
}

host::IPlatformService* LegacyServices::Platform() { return backend::BackendServices::GetPlatformService(); }

void LegacyServices::ShowOfflineFeatureMessage(float showTime) {
    core::MessageManager* messages = core::MessageManager::Instance();
    // Tested before the translation is fetched, so no lookup is made when nothing can show the
    // message.
    if (!messages) return;
    messages->Show(host::LocTranslations::GetTranslation("CORE_OFFLINE_FEATURE_NOT_AVAILABLE",
                                                         "oops! this feature is not available in offline mode"),
                   true, 0.25f, false, true, showTime, 35);
}

}  // namespace legacymap
