/*
 * Feeds a fresh default payload through the inherited success path before the call returns.
 */
#include "session/data/GuestGameDataManager.h"

namespace session {

void GuestGameDataManager::LoadUserGameData(Callback successCallback, Callback errorCallback) {
    (void)errorCallback;
    LoadUserGameDataSuccess(std::make_shared<backend::PayloadUserGameData>(), successCallback);
}

}  // namespace session
