/*
 * Declares a collectible object that holds a reference to the game controller and republishes its
 * start, stop, preview log-in and level-group events as public delegates. The private Do methods
 * are bound to the controller on enabling and call those delegates.
 */
#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "runner/summary/GameSummaryUIDashvale.h"
#include "session/states/play/CollectibleObject.h"

namespace runner {

class DashvaleGameController;

// The theme's collectible object: it forwards the run's four events to the state that plays it.
class DashvaleCollectibleObject : public session::CollectibleObject {
public:
    using GameSummaryParameters = GameSummaryUIDashvale::GameSummaryParameters;

    DashvaleCollectibleObject() = default;
    DashvaleCollectibleObject(const DashvaleCollectibleObject& other) = default;

    // Set this before the object is enabled, since WhenEnabled subscribes through it. WhenDisabled
    // unsubscribes from whatever it refers to then, so keep it unchanged in between.
    engine::Ref<DashvaleGameController> _gameController;

    engine::Delegate<void()> OnGameStarted;
    engine::Delegate<void(const GameSummaryParameters&)> OnGameStopped;
    engine::Delegate<void()> OnPreviewModeLogIn;
    engine::Delegate<void(bool)> OnToggleLevelsGroupCompletedUI;

    DashvaleGameController* GameController() const { return _gameController.Get(); }

    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void DoGameStart();
    void DoGameStopped(const GameSummaryParameters& parameters);
    void DoPreviewModeLogIn();
    void DoToggleLevelsGroupCompletedUI(bool shown);
};

}  // namespace runner
