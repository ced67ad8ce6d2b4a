#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace runner {

// The runner's music, cross-faded on game time, and its sounds; the coin sound's pitch climbs
// while coins follow each other quickly.
class DashvaleAudioManager : public engine::Component {
public:
    DashvaleAudioManager() = default;
    // A copy starts without a fade of its own.
    DashvaleAudioManager(const DashvaleAudioManager& other);
    ~DashvaleAudioManager() override;

    engine::Ref<engine::AudioSource> _audioSource;
    std::shared_ptr<engine::AudioClip> _obstacleHitSound, _levelUpSound, _powerupActivationSound,
        _powerupPickupSound, _gameOverSound, _playerJump, _playerSlide, _playerStrafe, _speedLaneSound;
    engine::Ref<engine::AudioSource> _audioSourceCoins;
    std::shared_ptr<engine::AudioClip> _coinPickupSound;
    float _maxTimeBetweenCoins = 0.3f;
    float _coinsPitchProgression = 0.05f;
    float _coinsPitchMax = 1.5f;
    float _lastCoinPickupTime = 0;

    // Cross-fades to the clip (1 s out, 1 s in). The clip being faded to counts as the current
    // one; a new request replaces a running fade. No clip: nothing.
    void PlayBackgroundMusic(std::shared_ptr<engine::AudioClip> clip);
    // Ends a fade at full volume and plays the game-over sound once on the music source.
    void GameOver();
    void LevelUp();
    void ObstacleHit();
    void PointPickup();
    void PowerupActivation();
    void PickupTrackObject();
    void PlayerJump();
    void PlayerSlide();
    void PlayerStrafe();
    void SpeedLane();

    bool IsFading() const { return _fade && _fade->IsActive(); }
    const std::shared_ptr<engine::AudioClip>& CurrentMusic() const;

    void WhenDestroyed() override;

private:
    void OneShot(const std::shared_ptr<engine::AudioClip>& clip);
    void KillFade();
    engine::TweenPtr FadeTo(float volume);

    engine::TweenPtr _fade;
    std::shared_ptr<engine::AudioClip> _fadingTo;
};

}  // namespace runner
