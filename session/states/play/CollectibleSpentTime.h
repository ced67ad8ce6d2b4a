#pragma once
#include <optional>
#include <string>

#include "engine/compat/DateTime.h"

namespace host {
class IPlatformService;
}
namespace core {
class IAppDataManager;
}

namespace session {

class IGameDataManager;

// The "spentTimeInGame" event of a collectible visit, shared by the location and saved states:
// the visit's start, its screen, whether the collectible was collected and the spendables used.
// Nothing is sent without a platform service or without a start time.
void SendCollectibleSpentTime(host::IPlatformService* platform, core::IAppDataManager* appData,
                              IGameDataManager* gameData, const std::optional<engine::compat::DateTime>& enterTime,
                              const std::string& screen, bool gotItemSuccessful);

}  // namespace session
