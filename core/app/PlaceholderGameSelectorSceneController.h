#pragma once
#include "core/app/PlaceholderSceneController.h"

namespace core {

// The game selector's controller until the selector lands: as the real one, it shows the app's
// loading screen at once when it is entered and hides it at once in its enter processing, so the
// start-up's loading screen is down once the selector has entered.
class PlaceholderGameSelectorSceneController : public PlaceholderSceneController {
protected:
    void EnterData() override;
    void EnterProcess() override;
};

}  // namespace core
