/*
 * Runs a countdown as a routine that, at each step, resets the panel, restarts a fade and a scale
 * tween, writes the text, plays the clip and waits. The two tweens are built once and replayed. A
 * generation number, raised by each StartCountdown, tells a finishing routine whether its callback
 * has begun another countdown.
 */
#include "runner/hud/CountdownUI.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace runner {

// The handle, running flag, generation and tweens are left at their defaults. A new field that
// copies should carry must be added to this list by hand.
CountdownUI::CountdownUI(const CountdownUI& other)
    : engine::Component(other),
      _canvasGroup(other._canvasGroup),
      _text(other._text),
      _countdownAudioClip(other._countdownAudioClip),
      _stepDuration(other._stepDuration),
      _countdownBeginMessage(other._countdownBeginMessage),
      _countdownFinishedMessage(other._countdownFinishedMessage),
      _audioSource(other._audioSource) {}

void CountdownUI::WhenCreated() {
    _audioSource = GetComponent<engine::AudioSource>();
    ShowPanel(false);
    if (!_countdownBeginMessage)
        _countdownBeginMessage = std::make_shared<host::LocString>("DASHVALE_COUNTDOWNBEGIN", "Ready?");
    if (!_countdownFinishedMessage)
        _countdownFinishedMessage = std::make_shared<host::LocString>("DASHVALE_COUNTDOWNFINISHED", "Go!");
}

void CountdownUI::WhenStarted() { BuildTweens(); }

void CountdownUI::BuildTweens() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    // Lets both WhenStarted and the first countdown step call this without building the tweens
    // twice.
    if (!group || _alphaTween) return;
    // Without SetAutoKill(false) the tween would be gone after its first run and could not be
    // restarted at the next step.
    _alphaTween = engine::UiTweens::Fade(*group, _minAlpha, _stepDuration)
                      ->SetEase(engine::Ease::InExpo)
                      ->SetAutoKill(false);
    _alphaTween->Pause();
    _scaleTween = engine::TweenShortcuts::Scale(*group->GetSceneObject()->GetTransform(), _minScale, _stepDuration)
                      ->SetEase(engine::Ease::OutElastic)
                      ->SetAutoKill(false);
    _scaleTween->Pause();
}

void CountdownUI::WhenDestroyed() {
    if (_alphaTween) _alphaTween->Kill();
    if (_scaleTween) _scaleTween->Kill();
    _alphaTween.reset();
    _scaleTween.reset();
}

void CountdownUI::ShowPanel(bool visible) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->GetSceneObject()->SetActive(visible);
}

void CountdownUI::StartCountdown(int steps, engine::Delegate<void()> callback) {
    StopCountdown();
    ShowPanel(true);
    _running = true;
    ++_generation;
    _countdownCr = StartRoutine(Countdown(steps, std::move(callback)));
}

void CountdownUI::StopCountdown() {
    StopRoutine(_countdownCr);
    _countdownCr = {};
    _running = false;
    ShowPanel(false);
}

engine::Routine CountdownUI::Countdown(int steps, engine::Delegate<void()> callback) {
    for (int t = steps; t >= 1; --t) {
        if (engine::CanvasGroup* group = _canvasGroup.Get()) {
            // The previous step left the panel faded to 0 and scaled down to 0.7.
            group->SetAlpha(1);
            group->GetSceneObject()->GetTransform()->SetLocalScale({1, 1, 1});
        }
        if (!_alphaTween) BuildTweens();
        if (_alphaTween) _alphaTween->Restart();
        if (_scaleTween) _scaleTween->Restart();
        std::string text;
        if (t > 4)
            text = _countdownBeginMessage ? _countdownBeginMessage->ToString() : std::string("Ready?");
        else if (t >= 2)
            text = std::to_string(t - 1);
        else
            text = _countdownFinishedMessage ? _countdownFinishedMessage->ToString() : std::string("Go!");
        if (engine::Text* label = _text.Get()) label->SetText(text);
        if (engine::AudioSource* source = _audioSource.Get(); source && _countdownAudioClip)
            source->PlayOneShot(_countdownAudioClip);
        co_await engine::WaitForSeconds{_stepDuration};
    }
    // The routine ends by itself: only a countdown that the callback did not restart is hidden.
    const unsigned generation = _generation;
    // Cleared before the callback, so IsCountingDown is already false inside it and a restart can
    // set it to true again. If the callback raises the generation from 1 to 2, the cleanup below
    // is skipped and the new panel stays visible.
    _running = false;
    if (callback) callback();
    if (generation == _generation) {
        _countdownCr = {};
        ShowPanel(false);
    }
}

}  // namespace runner
