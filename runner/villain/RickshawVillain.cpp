/*
 * Runs a villain's whole visit from one clock that starts in Init: it slides in from the side,
 * attacks in sequences A, B and C, waits, drives off and raises its defeat. Tweens move it while
 * coroutines time the throws, and each sequence starts the next once its share of the duration has
 * passed. Stop can cut in at any point, so it ends both tweens and routines, and the steps that
 * follow a delay look at the stopped flag.
 */
#include "runner/villain/RickshawVillain.h"

#include <algorithm>

#include "core/SimplePool.h"
#include "engine/audio/AudioSource.h"
#include "engine/compat/Rounding.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/tween/BoundTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Slider.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/track/RunnerPrefabs.h"
#include "runner/villain/RickshawProjectile.h"

namespace runner {

namespace {
engine::Random& Rng() { return engine::Engine::Current().GetRandom(); }
double Now() { return engine::Engine::Current().GameTime(); }
// A random whole number of seconds, 1 or 2.
float OneOrTwo() { return static_cast<float>(Rng().Range(1, 3)); }
float MinusOrPlusOne() { return Rng().Range(0, 2) == 0 ? -1.0f : 1.0f; }
}  // namespace

RickshawVillain::RickshawVillain(const RickshawVillain& other)
    : DashvaleVillainBase(other),
      _duration(other._duration),
      _durationIncreasePerEncounter(other._durationIncreasePerEncounter),
      _projectilesTemplates(other._projectilesTemplates),
      _projectilesSpawnPosition(other._projectilesSpawnPosition),
      _projectilesSpawnSpeed(other._projectilesSpawnSpeed),
      _projectilesSpawnMaxSpeed(other._projectilesSpawnMaxSpeed),
      _projectilesSpawnSpeedIncreasePerEncounter(other._projectilesSpawnSpeedIncreasePerEncounter),
      _objectiveSlider(other._objectiveSlider),
      _audioSource(other._audioSource) {
    // The base copy brings the source's stopped flag along; a copy has to start able to attack and
    // report its defeat.
    _stopped = false;
}

float RickshawVillain::Elapsed() const { return static_cast<float>(Now() - _startTime); }

// Pause between the moves and throws of sequence C: 0.6 s with no villain defeated, 0.4 s after
// two, and 0.3 s from three on.
float RickshawVillain::StepTime() const { return std::max(0.6f - 0.1f * static_cast<float>(_encounter), 0.3f); }

void RickshawVillain::Init(DashvaleGameController* gameController) {
    _gameController = gameController;
    engine::Transform* t = GetTransform();
    _startPosition = t->LocalPosition();
    _startTime = Now();
    _encounter = gameController ? gameController->DefeatedVillainCount : 0;
    const auto n = static_cast<float>(_encounter);
    // The scaled values overwrite the scene values, so Init expects to run once per instance; a
    // second call would scale them again. With the defaults and two villains defeated, 25 s
    // becomes 37.5 s and speed 3 becomes 4.5; the cap of 7 is reached at six.
    _duration = _duration * (1 + _durationIncreasePerEncounter * n);
    _projectilesSpawnSpeed = std::min(_projectilesSpawnSpeed * (1 + _projectilesSpawnSpeedIncreasePerEncounter * n),
                                      _projectilesSpawnMaxSpeed);

    if (engine::Slider* slider = _objectiveSlider.Get()) {
        slider->SetValue(1);
        // The bar empties over the same duration that Elapsed is measured against, both counted
        // from Init, so the drive-in and the first pause use up part of it too.
        engine::detail::BoundTween(
            *slider, 0.0f, _duration, [](engine::Slider& s) { return s.Value(); },
            [](engine::Slider& s, float v) { s.SetValue(v); })
            ->SetEase(engine::Ease::Linear);
    }

    engine::Vector3 p = t->LocalPosition();
    // Starts 7 units to the left or right at random, then slides to the middle in one second.
    p.x = 7 * MinusOrPlusOne();
    t->SetLocalPosition(p);
    engine::TweenShortcuts::LocalMoveX(*t, 0, 1)
        ->SetEase(engine::Ease::InOutQuad)
        ->OnComplete(engine::Bind(this, &RickshawVillain::BeginAttack));
}

void RickshawVillain::BeginAttack() {
    if (_stopped) return;
    WanderDepth();
    StartRoutine(AttackSequenceA());
}

void RickshawVillain::Move(float x, float duration) {
    engine::TweenShortcuts::LocalMoveX(*GetTransform(), x, duration)->SetEase(engine::Ease::InOutQuad);
}

// Each move starts the next when it completes, so the drift goes on until the transform's tweens
// are killed. The offset is a whole number from -3 to 2 around the starting depth, not around the
// current one, so it can't wander away.
void RickshawVillain::WanderDepth() {
    const float z = _startPosition.z + static_cast<float>(Rng().Range(-3, 3));
    engine::TweenShortcuts::LocalMoveZ(*GetTransform(), z, OneOrTwo())
        ->SetEase(engine::Ease::InOutQuad)
        ->OnComplete(engine::Bind(this, &RickshawVillain::WanderDepth));
}

int RickshawVillain::PlayerLane() const {
    DashvaleGameController* controller = _gameController.Get();
    DashvalePlayer* player = controller ? controller->Player() : nullptr;
    // Lane 2 is the fallback because sequence B turns it into x = 0, the middle.
    return player ? player->CurrentLane : 2;
}

// The first throw comes about 3 s after Init: 1 s of drive-in and 2 s of waiting. Time is checked
// only after each pause, so with a duration of 25 s sequence B starts at the first check at or
// past 10 s.
engine::Routine RickshawVillain::AttackSequenceA() {
    _sequence = 'A';
    co_await engine::WaitForSeconds{2};
    _attacking = true;
    while (_attacking) {
        SpawnProjectile();
        // Lanes at -1, 0 and 1: halves go to the even neighbour, as the platform's rounding does.
        const auto lane = static_cast<float>(engine::compat::RoundHalfToEven(Rng().Range(-1.0f, 1.0f)));
        Move(lane, Rng().Range(0.8f, 1.2f));
        co_await engine::WaitForSeconds{OneOrTwo()};
        if (Elapsed() >= 0.4f * _duration) {
            StartRoutine(AttackSequenceB());
            co_return;
        }
    }
}

engine::Routine RickshawVillain::AttackSequenceB() {
    _sequence = 'B';
    while (_attacking) {
        SpawnProjectile();
        // Follows the player's lane at the moment of the throw: lane 1 gives x = 1, lane 2 gives 0
        // and lane 3 gives -1.
        Move(static_cast<float>(2 - PlayerLane()), Rng().Range(0.8f, 1.2f));
        co_await engine::WaitForSeconds{Rng().Range(1.0f, 1.5f)};
        if (Elapsed() >= 0.8f * _duration) {
            StartRoutine(AttackSequenceC());
            co_return;
        }
    }
}

engine::Routine RickshawVillain::AttackSequenceC() {
    _sequence = 'C';
    const float m = StepTime();
    const float d = MinusOrPlusOne();
    while (true) {
        if (!_attacking) co_return;
        // One pass makes four throws and eight pauses, 4.8 s at a step of 0.6 s. The duration is
        // checked only after a full pass, so the attack can run past it by most of a pass.
        for (const float x : {-d, 0.0f, d, 0.0f}) {
            Move(x, 0.2f);
            co_await engine::WaitForSeconds{m};
            SpawnProjectile();
            co_await engine::WaitForSeconds{m};
        }
        if (Elapsed() >= _duration) {
            Outro();
            co_return;
        }
    }
}

void RickshawVillain::Outro() {
    _attacking = false;
    // Ends the WanderDepth chain, which would otherwise compete with the drive-off for the z
    // position.
    engine::TweenManager::Kill(GetTransform());
    if (_stopped) return;
    StartRoutine(OutroRoutine());
}

engine::Routine RickshawVillain::OutroRoutine() {
    _sequence = 'O';
    co_await engine::WaitForSeconds{2};
    if (_stopped) co_return;
    // Defeat is raised only when the drive-off completes, so a Stop that kills this tween also
    // keeps the defeat from being reported.
    engine::TweenShortcuts::LocalMove(*GetTransform(), engine::Vector3(0, _startPosition.y, _startPosition.z + 50), 2)
        ->SetEase(engine::Ease::InOutQuad)
        ->OnComplete(engine::Bind(this, &RickshawVillain::Defeat));
}

void RickshawVillain::SpawnProjectile() {
    DashvaleGameController* controller = _gameController.Get();
    if (_projectilesTemplates.empty() || !controller) {
        if (!_reportedNoThrow)
            engine::Debug::LogError("RickshawVillain: no projectile templates or no game controller; nothing is thrown");
        _reportedNoThrow = true;
        return;
    }
    const std::string& key =
        _projectilesTemplates[static_cast<size_t>(Rng().Range(0, static_cast<int>(_projectilesTemplates.size())))];
    engine::SceneObject* prefab = RunnerPrefabs::Get(key);
    if (!prefab) return;  // logged once by the prefabs
    engine::Transform* spawnAt = _projectilesSpawnPosition.Get();
    const engine::Vector3 position = (spawnAt ? spawnAt : GetTransform())->Position();
    engine::SceneObject* o = core::SimplePool::Spawn(prefab, position, engine::Quaternion::Identity());
    if (!o) return;
    o->GetTransform()->SetParent(controller->GetTransform(), true);
    if (auto* projectile = o->GetComponent<RickshawProjectile>()) {
        // The track speed is added to the projectile's own, so it closes in on the player faster
        // than the track does by the spawn speed.
        projectile->Fire(-GetTransform()->Forward(), controller->TrackSpeed, _projectilesSpawnSpeed);
        _projectiles.emplace_back(projectile);
    }
    if (engine::AudioSource* audio = _audioSource.Get()) audio->Play();
}

void RickshawVillain::Stop() {
    DashvaleVillainBase::Stop();
    _attacking = false;
    engine::TweenManager::Kill(GetTransform());
    // The bar's tween belongs to the slider, so killing the transform's tweens doesn't reach it.
    // Projectiles already in flight are left to their own countdown.
    if (engine::Slider* slider = _objectiveSlider.Get()) engine::TweenManager::Kill(slider);
    StopAllRoutines();
}

void RickshawVillain::WhenDestroyed() { engine::TweenManager::Kill(GetTransform()); }

}  // namespace runner
