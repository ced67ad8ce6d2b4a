#pragma once
#include "core/ui/scenes/SceneController.h"

namespace location {
class ARController;
class NonARController;
}  // namespace location

namespace core {

// Base of the game scenes' controllers: it hands out the scene's AR and non-AR controllers, which
// the scene sets (they live and die with the scene).
class ARSceneController : public SceneController {
public:
    location::ARController* ArController() const { return _arController; }
    location::NonARController* NonARController() const { return _nonARController; }
    void SetArController(location::ARController* controller) { _arController = controller; }
    void SetNonARController(location::NonARController* controller) { _nonARController = controller; }

protected:
    location::ARController* _arController = nullptr;
    location::NonARController* _nonARController = nullptr;
};

}  // namespace core
