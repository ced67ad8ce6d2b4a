#pragma once
#include "location/ui/LocationGameUI.h"

namespace location {

// The intro panel of a location game; chapter intros derive from it.
class LocationGameIntroUI : public LocationGameUI {};

}  // namespace location
