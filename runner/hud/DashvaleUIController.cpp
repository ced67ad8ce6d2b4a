/*
 * Puts the run's values on screen and reports the player's choices back. The game pushes lives,
 * points, level and progress in; button clicks, the end of the countdown and the dismissal of the
 * levels-group screen go out through callbacks. WhenStarted prepares the banner tweens, the camera
 * and the canvas sizes that the coin animation needs. Missing parts of the display are skipped,
 * and where the run waits for such a part, its callback is called at once so that the run can go
 * on.
 */
#include "runner/hud/DashvaleUIController.h"

#include <algorithm>
#include <string>

#include "core/SimplePool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/hud/ComboStatus.h"
#include "runner/hud/CountdownUI.h"
#include "runner/hud/LevelsGroupCompletedUI.h"

namespace runner {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
// Switches the object that holds the component, so everything under that object appears or
// disappears with it.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetSceneObject()->SetActive(active);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

// Copies the references and the template name but not the tweens, the camera or the levels-group
// screen already created. WhenStarted prepares the camera and the banner tweens for the copy.
DashvaleUIController::DashvaleUIController(const DashvaleUIController& other)
    : engine::Component(other),
      _gameController(other._gameController),
      _countdownUI(other._countdownUI),
      levelsGroupCompletedUITemplate(other.levelsGroupCompletedUITemplate),
      _objectiveSlider(other._objectiveSlider),
      _objectiveText(other._objectiveText),
      _coinsText(other._coinsText),
      _livesText(other._livesText),
      _levelText(other._levelText),
      _heartImage(other._heartImage),
      _healthSprites(other._healthSprites),
      _hitIndicator(other._hitIndicator),
      _startButton(other._startButton),
      _logInButton(other._logInButton),
      _levelUpObject(other._levelUpObject),
      _levelUpConfetti(other._levelUpConfetti),
      _highScoreObject(other._highScoreObject),
      _pointFlyRefRectTransform(other._pointFlyRefRectTransform),
      _pointFlyTemplate(other._pointFlyTemplate),
      _comboStatus(other._comboStatus) {}

void DashvaleUIController::WhenCreated() {
    if (engine::Button* start = _startButton.Get())
        start->onClick += engine::Bind(this, &DashvaleUIController::DoStartButtonClicked);
    if (engine::Button* logIn = _logInButton.Get())
        logIn->onClick += engine::Bind(this, &DashvaleUIController::DoLoginButtonClicked);
}

void DashvaleUIController::WhenStarted() {
    // Builds a banner's scale tween ahead of time, paused so that it does not play at the start,
    // and kept after completion so that PlayBanner can restart it. A missing object gives a null
    // tween.
    auto banner = [](const engine::Ref<engine::SceneObject>& object, float duration) -> engine::TweenPtr {
        engine::SceneObject* o = object.Get();
        if (!o) return nullptr;
        engine::TweenPtr tween = engine::TweenShortcuts::Scale(*o->GetTransform(), 1.0f, duration)
                                     ->SetEase(engine::Ease::OutElastic)
                                     ->SetAutoKill(false);
        tween->Pause();
        return tween;
    };
    _levelUpScaleTween = banner(_levelUpObject, _levelUpScaleDuration);
    _highScoreScaleTween = banner(_highScoreObject, _highScoreScaleDuration);
    _camera = engine::Camera::Main();
    if (auto* scaler = GetComponentInParent<engine::CanvasScaler>(true))
        _canvasScalerRefResolution = scaler->ReferenceResolution();
    if (auto* canvas = GetComponentInParent<engine::Canvas>(true)) {
        // The display may sit in a nested canvas, so the scale is taken from the root canvas when
        // there is one.
        engine::Canvas* root = canvas->RootCanvas();
        const engine::Vector3 scale = (root ? root : canvas)->GetTransform()->LossyScale();
        _canvasScale = {scale.x, scale.y};
    }
    SetActive(_comboStatus, false);
}

void DashvaleUIController::WhenDestroyed() {
    // A tween left alive could go on changing an object after this display is gone.
    for (engine::TweenPtr* tween : {&_levelUpScaleTween, &_highScoreScaleTween, &_hitTween}) {
        if (*tween) (*tween)->Kill();
        tween->reset();
    }
}

void DashvaleUIController::DoStartButtonClicked() {
    if (OnStartButtonClicked) OnStartButtonClicked();
    // Hidden after the callback, so the button ends up hidden even if the callback calls
    // ResetValues, which shows it.
    SetActive(_startButton, false);
}

void DashvaleUIController::DoLoginButtonClicked() {
    if (OnLoginButtonClicked) OnLoginButtonClicked();
}

// Brings the display back to the state before a run: visible, with zero points and progress and
// the start button shown. The login button appears only in a preview. The levels-group screen is
// reset only if it has already been created.
void DashvaleUIController::ResetValues(int lives, int level, bool isPreview) {
    ShowHud(true);
    UpdatePoints(0);
    UpdateLives(lives);
    UpdateLevel(level);
    UpdateObjectiveProgress(0);
    SetActive(_startButton, true);
    SetActive(_logInButton, isPreview);
    if (LevelsGroupCompletedUI* screen = _levelsGroupCompletedUI.Get()) {
        screen->ResetValues();
        screen->Hide();
    }
}

void DashvaleUIController::StartCountdown(int steps) {
    // The last sprite is the fullest heart, since UpdateLives picks the sprite by the number of
    // lives.
    if (engine::Image* heart = _heartImage.Get(); heart && !_healthSprites.empty())
        heart->SetSprite(_healthSprites.back());
    // Without a countdown the finish is reported immediately, so whatever waits for
    // OnCountdownFinished still happens.
    if (CountdownUI* countdown = _countdownUI.Get())
        countdown->StartCountdown(steps, engine::Bind(this, &DashvaleUIController::DoCountdownFinished));
    else
        DoCountdownFinished();
}

void DashvaleUIController::DoCountdownFinished() {
    if (OnCountdownFinished) OnCountdownFinished();
}

void DashvaleUIController::StopCountdown() {
    if (CountdownUI* countdown = _countdownUI.Get()) countdown->StopCountdown();
}

void DashvaleUIController::UpdatePoints(int count) { SetText(_coinsText, std::to_string(count)); }

// Flies a pooled coin from the pickup's place on screen to the points counter. It only draws; the
// points themselves are updated separately through UpdatePoints.
void DashvaleUIController::ShowPointPickupAnimation(const engine::Vector3& worldPosition) {
    engine::SceneObject* prefab = _pointFlyTemplate.Get();
    engine::RectTransform* counter = _pointFlyRefRectTransform.Get();
    engine::Camera* camera = _camera.Get();
    if (!prefab || !counter || !camera) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(worldPosition);
    // Viewport coordinates run from 0 to 1 across the screen, so they are scaled up to canvas
    // units. A coin at x 0.5, with a canvas scale of 1 and a reference width of 1080, starts at
    // 540.
    const engine::Vector2 start{v.x * _canvasScale.x * _canvasScalerRefResolution.x,
                                v.y * _canvasScale.y * _canvasScalerRefResolution.y};
    // The counter's y is subtracted from the reference height: with a height of 1920 and a y of
    // 100 the flight ends at 1820.
    const engine::Vector2 end{counter->AnchoredPosition().x,
                              _canvasScalerRefResolution.y - counter->AnchoredPosition().y};
    engine::SceneObject* coin = core::SimplePool::Spawn(prefab, {start.x, start.y, 0}, engine::Quaternion::Identity());
    if (!coin) return;
    // The coin joins the counter's parent so that it moves among the counter's siblings. The start
    // position is set again afterwards, as an anchored position under that parent.
    coin->GetTransform()->SetParent(counter->GetTransform()->Parent(), false);
    auto* rect = dynamic_cast<engine::RectTransform*>(coin->GetTransform());
    if (rect) rect->SetAnchoredPosition(start);
    coin->GetTransform()->SetLocalScale({_pointFlyStartScale, _pointFlyStartScale, _pointFlyStartScale});
    engine::TweenShortcuts::Scale(*coin->GetTransform(), 1.0f, _pointFlyDuration);
    engine::Ref<engine::SceneObject> flying = coin;
    // Holds a reference instead of a plain pointer, because the coin may be destroyed before the
    // flight ends; in that case nothing is despawned.
    auto despawn = [flying] {
        if (engine::SceneObject* o = flying.Get()) core::SimplePool::Despawn(o);
    };
    // Without a RectTransform the coin cannot be moved by anchors, so it stays in place and is
    // despawned after the same time.
    if (rect)
        engine::UiTweens::AnchoredMove(*rect, end, _pointFlyDuration)->OnComplete(engine::Bind(this, despawn));
    else
        engine::Tween::DelayedCall(_pointFlyDuration, engine::Bind(this, despawn), false);
}

// The text never goes below 0, and the sprite index is held within the list. With 4 sprites, 5
// lives show sprite 3 and -1 shows sprite 0.
void DashvaleUIController::UpdateLives(int lives) {
    SetText(_livesText, std::to_string(std::max(lives, 0)));
    engine::Image* heart = _heartImage.Get();
    if (!heart || _healthSprites.empty()) return;
    const int last = static_cast<int>(_healthSprites.size()) - 1;
    heart->SetSprite(_healthSprites[static_cast<size_t>(std::clamp(lives, 0, last))]);
}

void DashvaleUIController::UpdateLevel(int level) {
    // A fixed English text, the same in every language.
    SetText(_levelText, "Level " + std::to_string(std::max(1, level)));
}

// A value of exactly 1 is replaced by the game's own current progress when a game is set; 0.5, for
// example, is shown as given. The text takes the metres from the game, not from the value, and
// shows 0 without one.
void DashvaleUIController::UpdateObjectiveProgress(float value) {
    DashvaleGameController* game = _gameController.Get();
    float shown = value;
    if (value == 1 && game) shown = game->CurrentObjectiveProgress();
    if (engine::Slider* slider = _objectiveSlider.Get()) slider->SetValue(shown);
    const int meters = game ? game->MetersRan() : 0;
    SetText(_objectiveText, std::to_string(meters) + " meters");
}

void DashvaleUIController::ToggleLevelUI(bool visible) {
    SetActive(_objectiveSlider, visible);
    if (engine::Text* level = _levelText.Get()) {
        // The text's parent is switched, so whatever surrounds the level text goes with it. A text
        // without a parent is switched by itself.
        engine::Transform* display = level->GetTransform()->Parent();
        (display ? display->GetSceneObject() : level->GetSceneObject())->SetActive(visible);
    }
}

// Shared by both banners. The tween and routine come in by reference, so each banner keeps its own
// pair and the two can run at the same time.
void DashvaleUIController::PlayBanner(const engine::Ref<engine::SceneObject>& banner,
                                      const engine::Ref<engine::SceneObject>& extra, engine::TweenPtr& tween,
                                      float initialScale, float duration, engine::RoutineHandle& routine) {
    engine::SceneObject* o = banner.Get();
    if (!o) return;
    o->SetActive(true);
    SetActive(extra, true);
    o->GetTransform()->SetLocalScale({initialScale, initialScale, initialScale});
    // A tween that was never built, or is no longer active, is built again before the restart.
    if (!tween || !tween->IsActive())
        tween = engine::TweenShortcuts::Scale(*o->GetTransform(), 1.0f, duration)
                    ->SetEase(engine::Ease::OutElastic)
                    ->SetAutoKill(false);
    tween->Restart();
    // A hide still pending from an earlier play would cut the new banner short.
    StopRoutine(routine);
    routine = StartRoutine(HideBannerLater(banner, extra));
}

// The references are taken by value because the routine outlives the call that starts it;
// PlayHighScoreAnimation even passes a temporary. A banner destroyed during the wait is skipped.
engine::Routine DashvaleUIController::HideBannerLater(engine::Ref<engine::SceneObject> banner,
                                                      engine::Ref<engine::SceneObject> extra) {
    co_await engine::WaitForSeconds{_bannerDuration};
    SetActive(banner, false);
    SetActive(extra, false);
}

void DashvaleUIController::PlayLevelUpAnimation() {
    PlayBanner(_levelUpObject, _levelUpConfetti, _levelUpScaleTween, _levelUpInitialScale, _levelUpScaleDuration,
               _levelUpCr);
}

void DashvaleUIController::PlayHighScoreAnimation() {
    PlayBanner(_highScoreObject, {}, _highScoreScaleTween, _highScoreInitialScale, _highScoreScaleDuration,
               _highScoreCr);
}

// Shows the indicator at full opacity, then fades it out. The earlier fade is killed first, since
// two hits in quick succession would otherwise leave two tweens changing the same alpha.
void DashvaleUIController::ShowHitIndicator() {
    engine::Image* hit = _hitIndicator.Get();
    if (!hit) return;
    engine::Color c = hit->GetColor();
    c.a = 1;
    hit->SetColor(c);
    hit->SetEnabled(true);
    if (_hitTween) _hitTween->Kill();
    _hitTween = engine::UiTweens::Fade(*hit, 0, _hitFadeDuration);
}

void DashvaleUIController::ShowComboCount(int count, int maximum) {
    if (ComboStatus* combo = _comboStatus.Get()) combo->ShowCount(count, maximum);
}

void DashvaleUIController::ShowComboResult(bool completed) {
    if (ComboStatus* combo = _comboStatus.Get()) combo->ShowResult(completed);
}

void DashvaleUIController::HideComboUI() {
    if (ComboStatus* combo = _comboStatus.Get()) combo->Hide();
}

// Creates the screen from its template on first use and keeps it, so later calls reuse it and the
// dismissal handler is bound only once.
void DashvaleUIController::ShowLevelsGroupCompletedUI() {
    DashvaleGameController* game = _gameController.Get();
    LevelsGroupCompletedUI* screen = _levelsGroupCompletedUI.Get();
    if (!screen && !levelsGroupCompletedUITemplate.empty()) {
        engine::SceneObject* created = engine::Engine::Current().GetTemplates().Instantiate(
            levelsGroupCompletedUITemplate, GetTransform()->Parent());
        screen = created ? created->GetComponent<LevelsGroupCompletedUI>() : nullptr;
        if (screen) {
            DashvalePlayer* player = game ? game->Player() : nullptr;
            screen->Init(player ? player->AvatarObject() : nullptr);
            screen->OnDismissed += engine::Bind(this, &DashvaleUIController::DoLevelsGroupCompletedDismissed);
            _levelsGroupCompletedUI = screen;
        } else {
            engine::Debug::LogError("DashvaleUIController: the levels-group template \"" +
                                    levelsGroupCompletedUITemplate + "\" has no LevelsGroupCompletedUI");
            // An instance without the expected component is of no use and would otherwise stay in
            // the scene.
            if (created) engine::Destroy(created);
        }
    }
    if (!screen) {
        // Without the screen the run goes on at once.
        DoLevelsGroupCompletedDismissed();
        return;
    }
    LevelsGroupCompletedUI::Parameters parameters;
    // LevelsCounter is one behind the level shown: a counter of 0 gives level 1, which is also the
    // value used without a game.
    parameters.Level = game ? game->LevelsCounter + 1 : 1;
    parameters.Distance = game ? game->MetersRan() : 0;
    parameters.Points = game ? game->PointsCollected : 0;
    parameters.PointsRequiredForOneCoin = _levelsGroupPointsPerCoin;
    screen->GetSceneObject()->SetActive(true);
    screen->SetData(parameters);
    screen->ShowTween();
    ShowHud(false);
}

// Runs both when the player dismisses the screen and when no screen could be shown. The display is
// visible again before the callback, so a listener can update it straight away.
void DashvaleUIController::DoLevelsGroupCompletedDismissed() {
    if (LevelsGroupCompletedUI* screen = _levelsGroupCompletedUI.Get()) screen->HideTween();
    ShowHud(true);
    if (OnLevelsGroupCompletedDismissed) OnLevelsGroupCompletedDismissed();
}

void DashvaleUIController::ShowHud(bool visible) {
    // The levels-group screen sits beside the display, so the display's object itself goes.
    GetSceneObject()->SetActive(visible);
}

}  // namespace runner
