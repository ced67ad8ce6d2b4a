#pragma once
#include <string>
#include <vector>

#include "selector/content/GameAssetBundleManager.h"
#include "session/scene/GameSceneController.h"
#include "session/tests/SessionTestSupport.h"
#include "session/ui/GameSceneUI.h"

namespace session {
class GameDataManager;
class GameCollectibleLocationState;
}

namespace sessiontest {

// The name the test game scene is registered under; not a real game.
inline constexpr const char* TestGameSceneName = "tests/GameScene";

// A content loader that reports at once: progress 1, then loaded (or the failure).
class TestContentLoader : public selector::GameAssetBundleManager {
public:
    bool fails = false;
    void Load() override;
};

// The test game's scene controller: adds the test content loader and, unless the session runs
// against the loopback backend, gives the player an in-memory data manager.
class TestGameSceneController : public session::GameSceneController {
public:
    bool withContentLoader = true;
    bool contentFails = false;
    bool inMemoryUserData = true;

    using session::GameSceneController::DoClickedProfile;
    using session::GameSceneController::DoGoToHomepage;

protected:
    void SetupAssetBundleManager() override;
    void SetupGuestUserData() override;
    void SetupAuthenticatedUserData() override;
};

// The objects of the test game scene.
struct TestGameScene {
    TestGameSceneController* controller = nullptr;
    RecordingMachine* machine = nullptr;
    StubState* preview = nullptr;
    StubState* firstTime = nullptr;
    StubState* homepage = nullptr;
    session::GameSceneUI* ui = nullptr;
    session::GameDataManager* gameData = nullptr;
};

// Builds the scene's objects in the active scene: the controller, the machine with stand-ins
// under "PREVIEW", "FIRST_TIME" and "HOMEPAGE" (logging into `log`), the scene UI and its panels
// and the game data manager. `location` (optional) becomes the collectible-location state.
TestGameScene BuildTestGameScene(std::vector<std::string>* log,
                                 session::GameCollectibleLocationState* location = nullptr);

// Registers a builder of the scene under TestGameSceneName with the engine's scenes.
void RegisterTestGameScene();

}  // namespace sessiontest
