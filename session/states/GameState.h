#pragma once
#include <memory>
#include <string>

#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "session/states/BaseState.h"
#include "session/states/IGameState.h"

namespace engine {
class Collider;
class Sprite;
class Transform;
}  // namespace engine
namespace core {
class ILoadingUI;
class IPromptManagerUI;
class LoadingSpinnerUI;
class MessageBoxUI;
}  // namespace core
namespace meta {
class InventoryPanelUI;
class TutorialUI;
}  // namespace meta
namespace tutorials {
class TutorialSequencer;
class TutorialRenderer;
}  // namespace tutorials

namespace session {

class IGameSceneUI;

// Base of the states of a game scene: the shared panels and prompts (reached on every use, never
// kept), the app's loading animation between states, the exit prompts, the inventory helpers and
// the standard failure messages.
//
// The loading animation covers each change of state: it comes up at the end of the old state's
// stop chain and goes away in the new state's start transition. Neither waits for a running tween;
// when a running tween ends opposite to what the latest transition wanted, the animation is sent
// the other way then.
class GameState : public BaseState, public virtual IGameState {
public:
    GameState();
    // Defined where the referenced types are complete (clones copy the references).
    GameState(const GameState& other);

    // Fields set in the scene.
    engine::Transform* Root3d() const;
    void SetRoot3d(engine::Transform* root);
    engine::Collider* GroundPlaneCollider() const;
    void SetGroundPlaneCollider(engine::Collider* collider);

    // The standard failure messages: a message box with background, no continue button, closed
    // by a tap outside.
    void ShowFeatureNotAvailableInOfflineMode();
    void ShowDatabaseConnectionFail();
    void ShowInternetConnectionFailure();

    // The icon of the game's first market item with that id; null when none matches.
    std::shared_ptr<engine::Sprite> GetMarketplaceItemIcon(const std::string& itemID) const;
    void SendTappedButtonInMyStatsAnalytics(const std::string& buttonName, const std::string& tabName,
                                            const std::string& optionalId);

protected:
    IGameSceneUI* _gameSceneUI() const;
    core::IPromptManagerUI* _promptManagerUI() const;
    meta::InventoryPanelUI* _inventoryPanel() const;
    meta::TutorialUI* _tutorialUI() const;
    core::LoadingSpinnerUI* _loadingSpinnerUI() const;
    core::ILoadingUI* _uiLoading() const;
    core::MessageBoxUI* _messageBoxUI() const;
    core::MessageBoxYesNoUI* _messageBoxYesNoUI() const;
    tutorials::TutorialSequencer* _tutorialSequencer() const;
    tutorials::TutorialRenderer* _tutorialRenderer() const;
    // The view this state reports as the last visited one; empty here.
    virtual std::string _viewVisit() const { return {}; }

    void CleanupState() override;
    void StartState() override;
    void StartTransition() override;
    void StopState() override;
    void StopTransition() override;
    void DoClickPlatformBack() override;

    virtual void UpdateLastVisitedView();
    virtual void DoTutorialButtonClicked();
    virtual void HideInventoryPanel(engine::Delegate<void()> callback);
    virtual void ShowInventoryPanel(engine::Delegate<void()> callback);
    // States with requests in flight dispose them here; nothing in the base.
    virtual void DisposePendingRequests() {}
    virtual void PresentExitToHomepageUI();
    virtual core::MessageBoxYesNoUI::Parameters BuildExitToHomepageUIParameters();
    virtual void PresentExitToRecordUI();
    virtual core::MessageBoxYesNoUI::Parameters BuildExitToRecordUIParameters();
    virtual void PresentExitUIDone();
    virtual void RegisterExitUi();
    virtual void UnregisterExitUi();
    virtual void DoYesExit();
    virtual void DoNoExit();
    // States that report their time override it; nothing here.
    virtual void SendSpentTimeInGameAnalytic() {}

    void DoInventoryPanelClosed() {}

    // The scene's spinner over a request in flight; nothing without one.
    void ShowSpinner();
    void HideSpinner();
    // A failure the player can act on: a message box with background and a retry button that
    // closes the box and runs `retry` (dropped once the visit is over); a tap outside only closes it.
    void ShowRetryMessage(const std::string& key, const std::string& fallback, engine::Delegate<void()> retry);

    engine::Ref<engine::Transform> _root3d;
    engine::Ref<engine::Collider> _groundPlaneCollider;

private:
    void PresentExitUI(const core::MessageBoxYesNoUI::Parameters& parameters);
    void ShowStandardMessage(const std::string& key, const std::string& fallback);
};

}  // namespace session
