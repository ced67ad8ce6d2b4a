/*
 * Runs the volume fades of one audio source, with _tween holding the fade in progress. A request
 * kills that fade, finishes at once if the source is already playing or stopped as asked, and
 * otherwise starts a sequence whose completion calls PlayTweenDone or StopTweenDone. Those act on
 * the source first and call the caller's callback after it.
 */
#include "host/audio/TweenAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace host {

engine::AudioSource* TweenAudio::GetAudio() const {
    return _audio.Get();
}

void TweenAudio::SetAudio(engine::AudioSource* audio) {
    _audio = audio;
}

void TweenAudio::Setup() {
    core::ComponentSetup::Setup();
    if (engine::AudioSource* audio = _audio.Get(); audio && !_volumeFromFade) _initialVolume = audio->Volume();
}

void TweenAudio::Cleanup() {
    core::ComponentSetup::Cleanup();
    KillTween();
}

void TweenAudio::KillTween() {
    if (!_tween.sequence) return;
    // Forgotten first: killing may run handlers that start a new fade here.
    std::shared_ptr<engine::Sequence> running = std::move(_tween.sequence);
    _tween.sequence = nullptr;
    running->Kill(false);
}

std::shared_ptr<engine::Sequence> TweenAudio::StartSequence(Callback onComplete) {
    _tween.sequence = engine::Sequence::Create();
    _tween.sequence->SetTarget(static_cast<const engine::Object*>(this));
    _tween.sequence->OnComplete(std::move(onComplete));
    _volumeFromFade = true;
    return _tween.sequence;
}

void TweenAudio::AppendFade(const std::shared_ptr<engine::Sequence>& sequence, float volume, float duration,
                            float delay, engine::Ease ease) {
    if (!_audio) {
        sequence->AppendInterval(delay + duration);
        return;
    }
    // The lambdas capture a reference of their own and check it at each step, so a source
    // destroyed in mid-fade is skipped and this component is not touched.
    engine::Ref<engine::AudioSource> audio = _audio;
    auto fade = engine::Tween::To([audio] { return audio ? audio->Volume() : 0.0f; },
                                  [audio](float v) {
                                      if (engine::AudioSource* a = audio.Get()) a->SetVolume(v);
                                  },
                                  volume, duration);
    sequence->Append(fade->SetEase(ease)->SetDelay(delay));
}

void TweenAudio::PlayTween(Callback callback) {
    KillTween();
    // During a fade-in the source is not playing yet, so a second request passes this test and
    // starts a new fade from the volume reached so far.
    if (IsPlaying()) {
        PlayTweenDone(callback);
        return;
    }
    if (engine::SceneObject* object = GetSceneObject()) object->SetActive(true);
    engine::Ref<TweenAudio> self(this);
    auto sequence = StartSequence([self, callback] {
        if (TweenAudio* audio = self.Get()) audio->PlayTweenDone(callback);
    });
    PlayTweenSequence(sequence);
    if (OnPlayTween) OnPlayTween();
}

void TweenAudio::PlayTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    // With a set-up volume of 0.8 and the default 0.3 seconds, a linear fade from 0 is at 0.4
    // after 0.15 seconds.
    AppendFade(sequence, _initialVolume, _playTweenDuration(), _playTweenDelay(), _playTweenEase());
}

void TweenAudio::PlayTweenDone(Callback callback) {
    // Play also drops the finished sequence, so IsTweening is false before the callback runs and
    // the callback may start a new fade.
    Play();
    if (callback) callback();
}

void TweenAudio::Play() {
    KillTween();
    if (engine::AudioSource* audio = _audio.Get()) audio->Play();
}

void TweenAudio::StopTween(Callback callback) {
    KillTween();
    // A fade-in that has not ended counts as not playing: it is killed above, and the stop
    // finishes without a fade.
    if (!IsPlaying()) {
        StopTweenDone(callback);
        return;
    }
    engine::Ref<TweenAudio> self(this);
    auto sequence = StartSequence([self, callback] {
        if (TweenAudio* audio = self.Get()) audio->StopTweenDone(callback);
    });
    StopTweenSequence(sequence);
    if (OnStopTween) OnStopTween();
}

void TweenAudio::StopTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    AppendFade(sequence, 0, _stopTweenDuration(), _stopTweenDelay(), _stopTweenEase());
}

void TweenAudio::StopTweenDone(Callback callback) {
    Stop();
    if (callback) callback();
}

void TweenAudio::Stop() {
    KillTween();
    if (engine::AudioSource* audio = _audio.Get()) audio->Stop();
}

bool TweenAudio::IsPlaying() const {
    engine::AudioSource* audio = _audio.Get();
    return audio && audio->IsPlaying();
}

void TweenAudio::Pause() {
    if (engine::AudioSource* audio = _audio.Get()) audio->Pause();
}

void TweenAudio::UnPause() {
    if (engine::AudioSource* audio = _audio.Get()) audio->UnPause();
}

float TweenAudio::GetVolume() const {
    engine::AudioSource* audio = _audio.Get();
    return audio ? audio->Volume() : 0.0f;
}

void TweenAudio::SetVolume(float volume) {
    // The volume is now the caller's own, so the next Setup takes it as the fade-in target: after
    // SetVolume(0.5) on a source, _initialVolume becomes 0.5.
    _volumeFromFade = false;
    if (engine::AudioSource* audio = _audio.Get()) audio->SetVolume(volume);
}

}  // namespace host
