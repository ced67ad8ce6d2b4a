#pragma once

namespace location {
class ARController;
class NonARController;
}  // namespace location
namespace tutorials {
class TutorialSequencer;
class TutorialRenderer;
}  // namespace tutorials

namespace session {

class GameSceneUI;
class GameScene3D;

// What the session states see of the game scene's root controller. Each getter gives null when the
// scene does not hold the part (or it has been dropped at clean-up).
class IGameSceneController {
public:
    virtual ~IGameSceneController() = default;

    virtual GameSceneUI* GetGameSceneUI() const = 0;
    virtual GameScene3D* GetGameScene3D() const = 0;
    virtual location::ARController* ArController() const = 0;
    virtual location::NonARController* NonARController() const = 0;
    virtual tutorials::TutorialSequencer* GetTutorialSequencer() const = 0;
    virtual tutorials::TutorialRenderer* GetTutorialRenderer() const = 0;
    // Opens the host's coin shop.
    virtual void NativeCoinShop() = 0;
};

}  // namespace session
