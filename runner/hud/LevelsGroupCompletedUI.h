#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace runner {

class CountdownUI;
class DashvalePlayer;
class PanelPointsAndCoins;

// The screen between two groups of levels: the turning avatar, the level reached, the distance
// counting up from the previous group's, the points and coins, and a countdown back into the run.
class LevelsGroupCompletedUI : public core::TweenFadeUI {
public:
    struct Parameters {
        int Level = 0;
        int Distance = 0;
        int Points = 0;
        int PointsRequiredForOneCoin = 0;
    };
    static constexpr float _countdownDelay = 2;
    static constexpr int _countdownSteps = 5;
    static constexpr float _distanceCountDuration = 3;
    static constexpr float _avatarTurnDuration = 3;

    LevelsGroupCompletedUI() = default;
    // A copy holds no avatar copy, routines or tweens of the original.
    LevelsGroupCompletedUI(const LevelsGroupCompletedUI& other);

    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _distanceText;
    engine::Ref<CountdownUI> _countdownUI;
    engine::Ref<PanelPointsAndCoins> _panelPointsAndCoins;

    engine::Delegate<void()> OnDismissed;

    void WhenCreated() override;
    void WhenDestroyed() override;

    // Places a copy of the avatar object on the screen; without an avatar object there is none.
    void Init(engine::SceneObject* avatarObject);
    void SetData(const Parameters& parameters);
    void ResetValues();
    void ShowTween(Callback callback = {}) override;
    void Hide() override;
    void Dismiss();

    DashvalePlayer* Player() const { return _player.Get(); }
    engine::SceneObject* AvatarCopy() const { return _avatarCopy.Get(); }
    int PreviousDistance() const { return _previousDistance; }

private:
    engine::Routine StartCountdownLater();
    void StopRoutines();
    void StopDistanceCount();
    void SetDistanceText(int meters);

    engine::Ref<engine::SceneObject> _avatarCopy;
    engine::Ref<DashvalePlayer> _player;
    int _previousDistance = 0;
    int _currentDistance = 0;
    engine::RoutineHandle _countdownCr;
    engine::TweenPtr _turnTween, _distanceTween;
};

}  // namespace runner
