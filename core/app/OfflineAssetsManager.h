#pragma once
#include "core/ComponentSetup.h"

namespace selector {

// Stand-in until the offline-content subsystem lands: the app controller adds and sets it up at
// start-up, and it holds no loaders or assets yet.
class OfflineAssetsManager : public core::ComponentSetup {};

}  // namespace selector
