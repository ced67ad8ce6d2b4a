/*
 * Plays music and effects on one audio source and the coin sound on a second one, whose pitch it
 * changes. A music change is a chain of two tweens: the first lowers the volume, and its
 * completion swaps the clip and starts the second, which raises it again. _fade holds the tween in
 * progress and _fadingTo the clip it leads to. KillFade drops both together before a new request,
 * the game-over sound or destruction.
 */
#include "runner/fx/DashvaleAudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

namespace runner {

// _fade and _fadingTo are left out because the tween drives the other object's fade; a copy
// holding it would kill that fade in its own destructor.
DashvaleAudioManager::DashvaleAudioManager(const DashvaleAudioManager& other)
    : engine::Component(other),
      _audioSource(other._audioSource),
      _obstacleHitSound(other._obstacleHitSound),
      _levelUpSound(other._levelUpSound),
      _powerupActivationSound(other._powerupActivationSound),
      _powerupPickupSound(other._powerupPickupSound),
      _gameOverSound(other._gameOverSound),
      _playerJump(other._playerJump),
      _playerSlide(other._playerSlide),
      _playerStrafe(other._playerStrafe),
      _speedLaneSound(other._speedLaneSound),
      _audioSourceCoins(other._audioSourceCoins),
      _coinPickupSound(other._coinPickupSound),
      _maxTimeBetweenCoins(other._maxTimeBetweenCoins),
      _coinsPitchProgression(other._coinsPitchProgression),
      _coinsPitchMax(other._coinsPitchMax),
      _lastCoinPickupTime(other._lastCoinPickupTime) {}

DashvaleAudioManager::~DashvaleAudioManager() { KillFade(); }

void DashvaleAudioManager::WhenDestroyed() { KillFade(); }

void DashvaleAudioManager::KillFade() {
    if (_fade) _fade->Kill();
    _fade = nullptr;
    _fadingTo = nullptr;
}

// Until the fade-out ends the source still holds the old clip, so the target is reported instead.
// The result is a reference, hence the static for the case without a source.
const std::shared_ptr<engine::AudioClip>& DashvaleAudioManager::CurrentMusic() const {
    static const std::shared_ptr<engine::AudioClip> none;
    if (IsFading()) return _fadingTo;
    engine::AudioSource* source = _audioSource.Get();
    return source ? source->GetClip() : none;
}

engine::TweenPtr DashvaleAudioManager::FadeTo(float volume) {
    // The tween's functions hold the Ref and look the source up at each step, so a source that
    // resolves to null reads as 0 and is not written.
    engine::Ref<engine::AudioSource> source = _audioSource;
    return engine::Tween::To(
               [source]() -> float {
                   engine::AudioSource* s = source.Get();
                   return s ? s->Volume() : 0.0f;
               },
               [source](float v) {
                   if (engine::AudioSource* s = source.Get()) s->SetVolume(v);
               },
               volume, 1.0f)
        ->SetTarget(static_cast<const engine::Object*>(this));
}

void DashvaleAudioManager::PlayBackgroundMusic(std::shared_ptr<engine::AudioClip> clip) {
    // A request for the current clip returns before KillFade, so repeating it neither restarts the
    // music nor cuts its fade.
    if (!clip || !_audioSource || CurrentMusic() == clip) return;
    KillFade();
    _fadingTo = clip;
    _fade = FadeTo(0)->OnComplete(engine::Bind(this, [this, clip] {
        engine::AudioSource* source = _audioSource.Get();
        if (!source) return;
        source->SetLoop(true);
        source->SetClip(clip);
        source->Play();
        // _fadingTo stays set through the fade-in and is cleared only when that ends.
        _fade = FadeTo(1)->OnComplete(engine::Bind(this, [this] { _fadingTo = nullptr; }));
    }));
}

void DashvaleAudioManager::GameOver() {
    KillFade();
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // The fade just killed may have left the volume near 0, which would make the sound inaudible.
    source->SetVolume(1);
    source->SetLoop(false);
    source->SetClip(_gameOverSound);
    source->Play();
}

void DashvaleAudioManager::OneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = _audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void DashvaleAudioManager::LevelUp() { OneShot(_levelUpSound); }
void DashvaleAudioManager::ObstacleHit() { OneShot(_obstacleHitSound); }
void DashvaleAudioManager::PowerupActivation() { OneShot(_powerupActivationSound); }
void DashvaleAudioManager::PickupTrackObject() { OneShot(_powerupPickupSound); }
void DashvaleAudioManager::PlayerJump() { OneShot(_playerJump); }
void DashvaleAudioManager::PlayerSlide() { OneShot(_playerSlide); }
void DashvaleAudioManager::PlayerStrafe() { OneShot(_playerStrafe); }
void DashvaleAudioManager::SpeedLane() { OneShot(_speedLaneSound); }

void DashvaleAudioManager::PointPickup() {
    engine::AudioSource* coins = _audioSourceCoins.Get();
    const float now = static_cast<float>(engine::Engine::Current().GameTime());
    if (coins) {
        // The gap is measured from the previous coin, not from the first of a series. With the
        // defaults, the first coin plays at 1, the next within 0.3 s at 1.05, and the tenth quick
        // follower reaches the cap of 1.5.
        if (now - _lastCoinPickupTime < _maxTimeBetweenCoins)
            coins->SetPitch(engine::Mathf::Min(coins->Pitch() + _coinsPitchProgression, _coinsPitchMax));
        else
            coins->SetPitch(1);
    }
    _lastCoinPickupTime = now;
    if (coins && _coinPickupSound) coins->PlayOneShot(_coinPickupSound);
}

}  // namespace runner
