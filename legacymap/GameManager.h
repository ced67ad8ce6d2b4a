#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/content/GamesCollection.h"
#include "backend/legacy/IGameManager.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "legacymap/map/PlayableLocation.h"

namespace engine {
class Button;
class SceneObject;
class Transform;
}  // namespace engine
namespace backend {
class AchievementBadge;
class ILegacyCollectible;
struct CollectionChallengeProgress;
struct PayloadAchievements;
struct PayloadTransactionCollectible;
}  // namespace backend
namespace host {
class Permissions;
class SwiftEventManager;
}  // namespace host
namespace core {
class LoadingAnimation;
class WarningPanels;
}  // namespace core
namespace location {
class ARController;
class JoystickManager;
class NonARController;
}  // namespace location
namespace selector {
class GameSpawnManager;
}
namespace tutorials {
class TutorialRenderer;
}

namespace legacymap {

class GameUI;
class MapViewManager;

// The abstract root component of a legacy map game: the legacy spawner instantiates the game's
// template and this component runs the session. It switches between the map view and the camera
// view (each after its permission), drives the heads-up display beside it, tells the host when
// the game has loaded, started and stopped, and answers the back button with an exit prompt
// chosen by the view state. While a game runs it is the backend's current legacy game manager.
//
// A concrete game supplies its badges, collectibles and spendable pictures and the start and stop
// hooks, and calls StartGame and StopGame. References the scene or template leaves unset are
// logged as errors and their steps skipped. Main thread only.
class GameManager : public engine::Component, public backend::IGameManager {
public:
    enum class GameState { None = 0, Camera_NoGame = 1, Camera_Game = 2, Map = 3, Reaction = 4 };
    enum class CameraState { Guest = 0, FirstGame = 1, PlayableLocation = 2, Journal = 3 };
    enum class CollectType { None = 0, Item = 1, Token = 2 };
    using GameType = backend::GamesCollection::GameType;

    GameManager();
    GameManager(const GameManager& other);
    ~GameManager() override;

    // Set on the scene object.
    GameType GameType_ = GameType::Tumbra;
    bool ClampNonARCameraToGroundPlane = false;
    bool EnableJoystickForNonAR = false;
    // Template key of the map view; instantiated once under the manager.
    std::string MapViewTemplate;
    engine::Ref<engine::Button> GoToMapsButton;
    engine::Ref<engine::SceneObject> ExitButton;
    engine::Ref<engine::SceneObject> CenterMapButton;

    // Set by the map view while it is enabled.
    static engine::Delegate<void()>& OnCenterMap();
    // The GameManager of the legacy spawner's active game; null when none is spawned or the
    // spawned object has none.
    static GameManager* CurrentInstance();

    // The GameUI on the same object; null without one.
    GameUI* gameUI() const;
    tutorials::TutorialRenderer* TutorialRenderer() const;
    MapViewManager* mapViewManager() const { return _mapViewManager.Get(); }

    bool IsGameActive() const { return _isGameActive; }
    GameState ActiveGameState = GameState::None;
    CollectType ActiveCollectType = CollectType::None;
    CameraState activeCameraState() const { return _activeCameraState; }
    const PlayableLocation* lastPlayableLocation() const {
        return _hasLastPlayableLocation ? &_lastPlayableLocation : nullptr;
    }
    bool isCameraPermissionGranted() const { return _isCameraPermissionGranted; }
    bool isCollectibleSent() const { return _isCollectibleSent; }
    bool isAchievementCheckDone() const { return _isAchievementCheckDone; }

    // The game's parts.
    virtual std::vector<std::shared_ptr<backend::AchievementBadge>> CollectionBadges() const = 0;
    virtual std::shared_ptr<backend::ILegacyCollectible> GetCollectible(const std::string& id) = 0;
    std::shared_ptr<engine::Sprite> GetSpendableImage(const std::string& id) override = 0;

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void WhenApplicationQuits() override;
    void EachFrame() override;
    void EachFixedStep() override;

    virtual void ApplyMapFog() {}
    virtual void PauseGame() {}
    virtual void ResumeGame() {}
    virtual void DoItemCollected() {}
    virtual bool IsEnoughSpendables(backend::ILegacyCollectible& collectible);
    virtual void ShowCameraView();
    virtual void DoShowCameraAfterCameraPermissionGranted();
    virtual void ShowMapView();
    virtual void DoShowMapAfterPermissionLocationGranted();
    virtual void OnPindropTapped(const std::string& key, const std::string& distance, engine::Transform* hitTransform);
    virtual void DoPinDropRemoved(const std::string& pindropKey);
    virtual void HideMapView();
    virtual void StopGame();
    virtual void OnStartGame() = 0;
    virtual void OnStopGame() = 0;
    virtual void OnExitButtonClicked();
    virtual void ExitGame();
    virtual void DoStopGameAndReturnToMap();
    virtual void StopGameAndReturnToMap();
    virtual void ClearPreferences();
    virtual void TweenKill();

    void StartGame();
    void OnEnterPlayableLocation(const PlayableLocation& playableLocation);
    void OnSendCollectibleTransaction(const std::shared_ptr<backend::PayloadTransactionCollectible>& response, bool isSuccess);
    void OnCheckForAchievementsCompleted(const std::shared_ptr<backend::PayloadAchievements>& achievements);
    void OnCenterMapClicked();
    void ShowCenterMapButton();
    void HideCenterMapButton();
    void ShowExitButton();
    void HideExitButton();
    void ShowGoToMapsButton();
    void HideGoToMapsButton();
    void CheckAndroidBackButton();

protected:
    void CheckExitState();
    void SetTween(engine::TweenPtr tween) { _tween = tween; }

    engine::Ref<host::SwiftEventManager> swiftEventManager;
    engine::Ref<selector::GameSpawnManager> gameSpawnManager;
    engine::Ref<location::JoystickManager> joystickManager;
    engine::Ref<core::WarningPanels> warningPanels;
    engine::Ref<host::Permissions> permissions;
    engine::Ref<core::LoadingAnimation> loadingAnimation;
    engine::Ref<location::ARController> _arController;
    engine::Ref<location::NonARController> _nonArController;
    engine::Ref<tutorials::TutorialRenderer> _tutorialRenderer;

private:
    void SetGameActive(bool active);
    void SpawnMapView();
    bool IsJoystickUsed() const;
    void ShowJoystick();
    void HideJoystick();
    void ShowExitPrompt(const std::string& text, void (GameManager::*yes)());
    engine::Routine ShowMapViewCR();
    engine::Routine ExitGameCR();

    engine::Ref<MapViewManager> _mapViewManager;
    bool _isQuitting = false;
    bool _isCameraPermissionGranted = false;
    bool _isGameActive = false;
    CameraState _activeCameraState = CameraState::Guest;
    PlayableLocation _lastPlayableLocation;
    bool _hasLastPlayableLocation = false;
    engine::TweenPtr _tween;
    bool _isCollectibleSent = false;
    std::shared_ptr<backend::CollectionChallengeProgress> _currentChallengeProgress;
    bool _isAchievementCheckDone = false;
    std::shared_ptr<backend::PayloadAchievements> _achievementsData;
};

}  // namespace legacymap
