#pragma once
#include <string>

#include "core/ComponentSetup.h"

namespace selector {

// Stand-in until the offline-content subsystem lands: set up by the app controller after the
// offline-assets manager; no game has been downloaded for offline play.
class GameSelectorOfflineController : public core::ComponentSetup {
public:
    bool IsGameAvailableOffline(const std::string& /*gameId*/) const { return false; }
};

}  // namespace selector
