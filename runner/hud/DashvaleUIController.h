#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Camera;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace runner {

class ComboStatus;
class CountdownUI;
class DashvaleGameController;
class LevelsGroupCompletedUI;

// The runner's heads-up display as the game controller drives it: start and log-in buttons, the
// countdown, progress, points, lives, level, hit flash, flying coins, banners, the combo status
// and the levels-group screen. Every part is optional: a display without its objects shows
// nothing of them. The four events are raised by the display.
class DashvaleUIController : public engine::Component {
public:
    static constexpr float _levelUpScaleDuration = 0.7f;
    static constexpr float _levelUpInitialScale = 1.8f;
    static constexpr float _highScoreScaleDuration = 0.7f;
    static constexpr float _highScoreInitialScale = 1.8f;
    static constexpr float _bannerDuration = 2;
    static constexpr float _hitFadeDuration = 0.3f;
    static constexpr float _pointFlyDuration = 0.3f;
    static constexpr float _pointFlyStartScale = 0.4f;
    static constexpr int _levelsGroupPointsPerCoin = 100;

    DashvaleUIController() = default;
    // A copy runs no banner, flight or tween of the original and has no levels-group screen yet.
    DashvaleUIController(const DashvaleUIController& other);

    // Scene values.
    engine::Ref<DashvaleGameController> _gameController;
    engine::Ref<CountdownUI> _countdownUI;
    std::string levelsGroupCompletedUITemplate;  // template key
    engine::Ref<engine::Slider> _objectiveSlider;
    engine::Ref<engine::Text> _objectiveText;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Text> _livesText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Image> _heartImage;
    std::vector<std::shared_ptr<engine::Sprite>> _healthSprites;
    engine::Ref<engine::Image> _hitIndicator;
    engine::Ref<engine::Button> _startButton;
    engine::Ref<engine::Button> _logInButton;
    engine::Ref<engine::SceneObject> _levelUpObject;
    engine::Ref<engine::SceneObject> _levelUpConfetti;
    engine::Ref<engine::SceneObject> _highScoreObject;
    engine::Ref<engine::RectTransform> _pointFlyRefRectTransform;
    engine::Ref<engine::SceneObject> _pointFlyTemplate;
    engine::Ref<ComboStatus> _comboStatus;

    engine::Delegate<void()> OnStartButtonClicked;
    engine::Delegate<void()> OnCountdownFinished;
    engine::Delegate<void()> OnLoginButtonClicked;
    engine::Delegate<void()> OnLevelsGroupCompletedDismissed;

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    virtual void ResetValues(int lives, int level, bool isPreview);
    // Counts `steps` steps down, then raises OnCountdownFinished.
    virtual void StartCountdown(int steps);
    virtual void StopCountdown();
    virtual void UpdatePoints(int count);
    virtual void ShowPointPickupAnimation(const engine::Vector3& worldPosition);
    virtual void UpdateLives(int lives);
    virtual void UpdateLevel(int level);
    virtual void UpdateObjectiveProgress(float value);
    virtual void ToggleLevelUI(bool visible);
    virtual void PlayLevelUpAnimation();
    virtual void PlayHighScoreAnimation();
    virtual void ShowHitIndicator();
    virtual void ShowComboCount(int count, int maximum);
    virtual void ShowComboResult(bool completed);
    virtual void HideComboUI();
    // Opens the levels-group screen; its dismissal raises OnLevelsGroupCompletedDismissed.
    virtual void ShowLevelsGroupCompletedUI();

    LevelsGroupCompletedUI* GetLevelsGroupCompletedUI() const { return _levelsGroupCompletedUI.Get(); }

protected:
    void DoStartButtonClicked();
    void DoLoginButtonClicked();
    void DoCountdownFinished();
    void DoLevelsGroupCompletedDismissed();

private:
    engine::Routine HideBannerLater(engine::Ref<engine::SceneObject> banner, engine::Ref<engine::SceneObject> extra);
    void PlayBanner(const engine::Ref<engine::SceneObject>& banner, const engine::Ref<engine::SceneObject>& extra,
                    engine::TweenPtr& tween, float initialScale, float duration, engine::RoutineHandle& routine);
    void ShowHud(bool visible);

    engine::TweenPtr _levelUpScaleTween, _highScoreScaleTween;
    engine::RoutineHandle _levelUpCr, _highScoreCr;
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _canvasScale{1, 1};
    engine::Vector2 _canvasScalerRefResolution{1, 1};
    engine::Ref<LevelsGroupCompletedUI> _levelsGroupCompletedUI;
    engine::TweenPtr _hitTween;
};

}  // namespace runner
