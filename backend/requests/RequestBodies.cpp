/*
 * Turns the offline store's connection state into the yes or no that requests branch on.
 */
#include "backend/requests/RequestBodies.h"

#include "backend/offline/OfflineManager.h"

namespace backend {

bool IsOffline() {
    OfflineManager* store = OfflineManager::Instance();
    // Without a store this is false, so requests go to the network.
    return store && !store->HasInternetConnection();
}

}  // namespace backend
