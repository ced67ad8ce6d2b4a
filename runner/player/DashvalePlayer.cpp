/*
 * Moves the runner across lanes, through jumps, slides and stumbles, and reports what it touches.
 * Swipes change the lane number or start a routine; the routines write a height or a state, and
 * EachFixedStep alone turns lane and height into a position during the run. Jump, slide and
 * stumble animation exclude one another, so starting one stops the others through their Stop
 * methods. Init has to come first, because it enables the component and supplies the controller
 * whose metres per step drive jumps and slides; contacts count from Run on.
 */
#include "runner/player/DashvalePlayer.h"

#include <cmath>

#include "core/SimplePool.h"
#include "core/SwipeDirectionDetector.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "runner/fx/DashvaleAudioManager.h"
#include "runner/fx/SlideDustFX.h"
#include "runner/fx/SpeedBoostFX.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/powerups/CoinMagnet.h"
#include "runner/track/RunnerPrefabs.h"
#include "runner/track/TrackSegment.h"
#include "runner/track/TrackSegmentsSpawner.h"

namespace runner {

namespace {
// Animator parameters, hashed once.
struct Params {
    int MoveSpeed = engine::Animator::StringToHash("MoveSpeed");
    int Move = engine::Animator::StringToHash("Move");
    int JumpStart = engine::Animator::StringToHash("JumpStart");
    int JumpFinish = engine::Animator::StringToHash("JumpFinish");
    int CrouchStart = engine::Animator::StringToHash("CrouchStart");
    int CrouchFinish = engine::Animator::StringToHash("CrouchFinish");
    int StumbleStart = engine::Animator::StringToHash("StumbleStart");
    int StumbleFinish = engine::Animator::StringToHash("StumbleFinish");
    int Warmup = engine::Animator::StringToHash("Warmup");
    int WarmupInPlace = engine::Animator::StringToHash("WarmupInPlace");
    int Celebrate = engine::Animator::StringToHash("Celebrate");
};
// Built at the first call and then shared, so no name is hashed during static initialization.
const Params& P() {
    static const Params params;
    return params;
}
}  // namespace

// Takes over the settings and the linked effects only. Controller, event listeners, routines and
// run state start at their defaults, so a copy needs its own Init before it can run.
DashvalePlayer::DashvalePlayer(const DashvalePlayer& other)
    : engine::Component(other),
      _renderer(other._renderer),
      _animator(other._animator),
      _jumpCurve(other._jumpCurve),
      _jumpDistance(other._jumpDistance),
      _jumpHeight(other._jumpHeight),
      _fallCurve(other._fallCurve),
      _fallDistance(other._fallDistance),
      _crouchDistance(other._crouchDistance),
      _standDistance(other._standDistance),
      _changeLaneSpeed(other._changeLaneSpeed),
      _forceLandingSpeed(other._forceLandingSpeed),
      _normalHeight(other._normalHeight),
      _crouchHeight(other._crouchHeight),
      _stumbleDuration(other._stumbleDuration),
      _blinkRate(other._blinkRate),
      _destroyFXTemplate(other._destroyFXTemplate),
      _amountLeanIntoLaneShift(other._amountLeanIntoLaneShift),
      _speedLeanIntoLaneShift(other._speedLeanIntoLaneShift),
      _coinMagnet(other._coinMagnet),
      _speedBoostIndicatorFX(other._speedBoostIndicatorFX),
      _slideDustFX(other._slideDustFX),
      _multiplierText(other._multiplierText),
      _swipeDirectionDetector(other._swipeDirectionDetector) {}

engine::SceneObject* DashvalePlayer::AvatarObject() const {
    engine::Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetSceneObject() : nullptr;
}

// Makes a copy for show: with its player disabled the swipe handlers return at once, and switching
// the powerups off removes effects the original had running when it was copied. Returns null when
// there is nothing to copy.
engine::SceneObject* DashvalePlayer::InstantiateDisplayCopy(engine::SceneObject* avatarObject,
                                                            engine::Transform* parent) {
    if (!avatarObject) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*avatarObject, parent);
    if (!copy) return nullptr;
    if (auto* player = copy->GetComponentInChildren<DashvalePlayer>(true)) {
        player->SetEnabled(false);
        player->DisableAllPowerups();
    }
    return copy;
}

// Without a separate model the player's own transform stands in.
engine::Transform* DashvalePlayer::RendererTransform() const {
    engine::SceneObject* model = _renderer.Get();
    return model ? model->GetTransform() : GetTransform();
}

void DashvalePlayer::WhenCreated() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    _capsuleCollider = GetComponent<engine::CapsuleCollider>();
    // A copy of a player brings its detector along.
    if (!_swipeDirectionDetector) _swipeDirectionDetector = GetSceneObject()->AddComponent<core::SwipeDirectionDetector>();
    // Input stays off until one of the input methods turns the detector on.
    _swipeDirectionDetector->SetEnabled(false);
    _startPosition = _currentPosition = GetTransform()->LocalPosition();
    if (CoinMagnet* magnet = _coinMagnet.Get()) magnet->Init(GetTransform());
    if (SpeedBoostFX* fx = _speedBoostIndicatorFX.Get()) fx->Setup();
    // Stays disabled until Init, so no fixed step moves the player before that.
    SetEnabled(false);
}

void DashvalePlayer::WhenStarted() {
    // Read again because the object may have been placed elsewhere since its creation; this point
    // is the ground height for jumps and the target of ResetPosition.
    _currentPosition = _startPosition = GetTransform()->LocalPosition();
    CurrentLane = 2;
    RotateTowardsCamera(0);
}

void DashvalePlayer::Trigger(int id) {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(id);
}

void DashvalePlayer::ResetTrigger(int id) {
    if (engine::Animator* a = _animator.Get()) a->ResetTrigger(id);
}

// Without a controller the result is 0, and jumps and slides then make no progress.
float DashvalePlayer::MetersRanThisTick() const {
    const DashvaleGameController* c = _gameController.Get();
    return c ? c->MetersRanThisTick : 0.0f;
}

void DashvalePlayer::Init(DashvaleGameController* gameController) {
    SetEnabled(true);
    // Also covers a second Init with the same controller, which would otherwise leave two
    // listeners on OnGameStopped.
    if (DashvaleGameController* old = _gameController.Get()) old->OnGameStopped.RemoveAll(this);
    _gameController = gameController;
    if (gameController) {
        // Without gameplay data the distances set in the scene stay in force.
        if (const DashvaleGameplayData* g = gameController->GameplayData()) {
            _jumpDistance = g->PlayerUpwardsJumpDistance;
            _fallDistance = g->PlayerDownwardsJumpDistance;
            _crouchDistance = g->PlayerSlideDistance;
        }
        gameController->OnGameStopped += engine::Bind(this, [this](const auto&) { DoGameStopped(); });
    }
    // Needs the new controller in place, since the lane width comes from its data.
    ResetPosition();
    TogglePowerup(PowerupType::CoinMagnet, false);
    TogglePowerup(PowerupType::SpeedBoost, false);
    Trigger(P().WarmupInPlace);
}

void DashvalePlayer::Walk() {
    RotateTowardsTrack();
    Trigger(P().Warmup);
}

void DashvalePlayer::Run() {
    // Contacts before the first Run are ignored, so nothing is hit or collected during the
    // warm-up.
    _allowCollisions = true;
    Trigger(P().Move);
}

// Handlers are assigned rather than added, so repeated calls don't stack them. Switching off
// clears all five, including one bound singly by EnableOneDirectionInput or EnableTapInput.
void DashvalePlayer::ToggleAllDirectionsInput(bool on) {
    core::SwipeDirectionDetector* d = _swipeDirectionDetector.Get();
    if (!d) return;
    d->SetEnabled(on);
    if (on) {
        d->OnSwipeUp = engine::Bind(this, &DashvalePlayer::DoSwipeUp);
        d->OnSwipeDown = engine::Bind(this, &DashvalePlayer::DoSwipeDown);
        d->OnSwipeLeft = engine::Bind(this, &DashvalePlayer::DoSwipeLeft);
        d->OnSwipeRight = engine::Bind(this, &DashvalePlayer::DoSwipeRight);
        d->OnSwipeEnded = engine::Bind(this, &DashvalePlayer::DoSwipeEnded);
    } else {
        d->OnSwipeUp.Clear();
        d->OnSwipeDown.Clear();
        d->OnSwipeLeft.Clear();
        d->OnSwipeRight.Clear();
        d->OnSwipeEnded.Clear();
    }
}

// Binds one direction and leaves the others as they are. To allow that direction alone, call
// ToggleAllDirectionsInput(false) first. An invalid direction returns before the detector is
// enabled.
void DashvalePlayer::EnableOneDirectionInput(Direction direction) {
    core::SwipeDirectionDetector* d = _swipeDirectionDetector.Get();
    if (!d) return;
    switch (direction) {
        case Direction::Up: d->OnSwipeUp = engine::Bind(this, &DashvalePlayer::DoSwipeUp); break;
        case Direction::Down: d->OnSwipeDown = engine::Bind(this, &DashvalePlayer::DoSwipeDown); break;
        case Direction::Left: d->OnSwipeLeft = engine::Bind(this, &DashvalePlayer::DoSwipeLeft); break;
        case Direction::Right: d->OnSwipeRight = engine::Bind(this, &DashvalePlayer::DoSwipeRight); break;
        default:
            engine::Debug::LogError("DashvalePlayer.EnableOneDirectionInput: argument out of range: direction");
            return;
    }
    d->SetEnabled(true);
}

void DashvalePlayer::EnableTapInput() {
    core::SwipeDirectionDetector* d = _swipeDirectionDetector.Get();
    if (!d) return;
    d->SetEnabled(true);
    // The end of a touch is enough here; DoSwipeEnded then restores the full set of directions.
    d->OnSwipeEnded = engine::Bind(this, &DashvalePlayer::DoSwipeEnded);
}

void DashvalePlayer::SetMoveSpeed(float speed) {
    if (engine::Animator* a = _animator.Get()) a->SetFloat(P().MoveSpeed, speed);
}

void DashvalePlayer::SetLaneSpeed(float speed) {
    if (SlideDustFX* dust = _slideDustFX.Get()) dust->SetSlideDustSpeed(0.75f * speed);
}

// Starts two things with separate ends: the blinking, whose end also ends the invincibility, and
// the body animation, which a jump or slide may cut short. A repeated call restarts the blinking
// for its full duration but not an animation already running.
void DashvalePlayer::Stumble() {
    _invincibleStumble = true;
    StopRoutine(_blinkRoutine);
    _blinkRoutine = StartRoutine(BlinkRoutine(_renderer, StumbleDuration(), true));
    StumbleAnimation();
}

void DashvalePlayer::TogglePowerup(PowerupType type, bool on) {
    if (!DashvaleDataSpendable::IsType(type)) {
        engine::Debug::LogError("DashvalePlayer.TogglePowerup: argument out of range: powerupType");
        return;
    }
    IsAnyPowerupActive = on;
    switch (type) {
        case PowerupType::CoinMagnet:
            if (CoinMagnet* magnet = _coinMagnet.Get()) magnet->Toggle(on);
            break;
        case PowerupType::SpeedBoost:
            IsSpeedBoostPowerupActive = on;
            if (SpeedBoostFX* fx = _speedBoostIndicatorFX.Get()) fx->SetIsVisible(on);
            // A boost taken in mid-stumble returns to the running animation at once; blinking and
            // invincibility run on to their own end.
            if (on && _stumblingAnimation) {
                StopStumblingAnimation();
                Trigger(P().Move);
            }
            break;
        default: break;
    }
}

void DashvalePlayer::DisableAllPowerups() {
    for (PowerupType t : {PowerupType::CoinMagnet, PowerupType::SpeedBoost, PowerupType::FireGem, PowerupType::IceGem})
        TogglePowerup(t, false);
}

void DashvalePlayer::TransitionOutOfPowerup(PowerupType type, float) {
    if (!DashvaleDataSpendable::IsType(type)) {
        engine::Debug::LogError("DashvalePlayer.TransitionOutOfPowerup: argument out of range: powerupType");
        return;
    }
    // Blinking is only the warning; the boost keeps its effect until TogglePowerup switches it
    // off.
    if (type == PowerupType::SpeedBoost)
        if (SpeedBoostFX* fx = _speedBoostIndicatorFX.Get()) fx->SetIsBlinking(true);
}

// Gives the centre of the current lane in the parent's space, with lanes numbered from 1 and the
// track centred on 0. With three lanes of width 1, lane 1 is at 1 - 0.5 - 1.5 = -1, lane 2 at 0
// and lane 3 at 1.
float DashvalePlayer::GetHorizontalPosition() const {
    const DashvaleGameController* c = _gameController.Get();
    const DashvaleGameplayData* g = c ? c->GameplayData() : nullptr;
    const float width = g ? g->LaneWidth : 1.0f;
    const float lanes = static_cast<float>(g ? g->TotalLanes : 3);
    return width * static_cast<float>(CurrentLane) - width * 0.5f - width * lanes * 0.5f;
}

void DashvalePlayer::ResetPosition() {
    CurrentLane = 2;
    // Stopped before the height is set, or the jump routine would write its own height over it.
    StopJumping();
    _currentPosition.x = GetHorizontalPosition();
    _currentPosition.y = _currentPositionY = _startPosition.y;
    _currentPosition.z = _startPosition.z;
    engine::Transform* parent = GetTransform()->Parent();
    const engine::Vector3 world = parent ? parent->TransformPoint(_currentPosition) : _currentPosition;
    // Body and transform are both set, so the new place holds at once and the next physics step
    // doesn't start from the old one.
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetPosition(world);
    GetTransform()->SetPosition(world);
}

void DashvalePlayer::TurnToward(const engine::Vector3& worldPoint, float duration) {
    engine::Transform* t = GetTransform();
    engine::Vector3 direction = worldPoint - t->Position();
    // Leaves the height difference out, so the player turns about the upright axis and doesn't
    // tilt.
    direction.y = 0;
    // A point straight above or below gives no direction to look in.
    if (direction.SqrMagnitude() <= 0) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(direction);
    // An earlier turn still running would pull the rotation away from the new target.
    engine::TweenManager::Kill(static_cast<const engine::Object*>(t));
    if (duration <= 0)
        t->SetRotation(target);
    else
        engine::TweenShortcuts::Rotate(*t, target, duration);
}

void DashvalePlayer::RotateTowardsCamera(float duration) {
    const DashvaleGameController* c = _gameController.Get();
    engine::Camera* camera = c ? c->Camera() : nullptr;
    // Before Init there is no controller, so the main camera is used.
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return;  // nothing to face
    TurnToward(camera->GetTransform()->Position(), duration);
}

void DashvalePlayer::RotateTowardsTrack() {
    const DashvaleGameController* c = _gameController.Get();
    runner::TrackSegmentsSpawner* track = c ? c->TrackSegmentsSpawner() : nullptr;
    if (track) TurnToward(track->GetTransform()->Position(), 1);
}

void DashvalePlayer::StartAnimationMove() { Trigger(P().Move); }
void DashvalePlayer::PlayCelebrationAnimation() { Trigger(P().Celebrate); }

// Steps n toward target at a constant rate and stops there. If the sign of the remaining distance
// flips, the step went too far and the target is returned. With target 1, speed 10 and 0.02 s, 0
// becomes 0.2, while 0.9 would become 1.1 and so gives 1. Friction counts squared: 0.5 leaves a
// quarter of the speed.
float DashvalePlayer::IncrementTowards(float n, float target, float speed, float deltaTime, float friction) {
    if (std::fabs(n - target) < 0.001f) return n;
    const float s = engine::Mathf::Sign(target - n);
    const float next = n + speed * deltaTime * s * friction * friction;
    if (std::fabs(s - engine::Mathf::Sign(target - next)) < 0.001f) return next;
    return target;
}

// Works in the parent's space and converts to world space at the end, so the lanes follow the
// parent's placement and rotation.
void DashvalePlayer::EachFixedStep() {
    const float dt = engine::Engine::Current().FixedDeltaTime();
    const float oldX = _currentPosition.x;
    _currentPosition.x = IncrementTowards(oldX, GetHorizontalPosition(), _changeLaneSpeed, dt, 1);
    // Only the model leans, not the body. The lean follows this step's sideways movement, so its
    // target falls back to 0 once the lane is reached.
    if (engine::SceneObject* model = _renderer.Get()) {
        engine::Transform* m = model->GetTransform();
        engine::Vector3 e = m->LocalEulerAngles();
        // The frame time enters squared, as the lean was tuned.
        e.z = engine::Mathf::LerpAngle(e.z, (_currentPosition.x - oldX) * _amountLeanIntoLaneShift,
                                       dt * dt * _speedLeanIntoLaneShift);
        m->SetLocalEulerAngles(e);
    }
    // In a jump the routine supplies the height. Otherwise the player sinks to the ground at the
    // landing speed, so a jump cut short by a slide comes down quickly instead of snapping.
    _currentPosition.y = _jumping ? _currentPositionY
                                  : IncrementTowards(_currentPosition.y, _startPosition.y, _forceLandingSpeed, dt, 1);
    engine::Transform* parent = GetTransform()->Parent();
    const engine::Vector3 world = parent ? parent->TransformPoint(_currentPosition) : _currentPosition;
    // MovePosition lets the physics carry the body there within the step; a plain transform is set
    // directly.
    if (engine::Rigidbody* body = _rigidbody.Get())
        body->MovePosition(world);
    else
        GetTransform()->SetPosition(world);
}

// --- input -----------------------------------------------------------------------------------

void DashvalePlayer::DoSwipeUp() {
    // The detector is a component of its own and may report while this one is disabled.
    if (!Enabled()) return;
    Jump();
    TutorialInput();
}

void DashvalePlayer::DoSwipeDown() {
    if (!Enabled()) return;
    Crouch();
    TutorialInput();
}

void DashvalePlayer::DoSwipeLeft() {
    if (!Enabled()) return;
    MoveLeft();
    TutorialInput();
}

void DashvalePlayer::DoSwipeRight() {
    if (!Enabled()) return;
    MoveRight();
    TutorialInput();
}

// Ends a tutorial step. TutorialInput comes first because it tests IsOnTutorial and turns input
// off; input is then turned back on for all directions and the flag cleared last.
void DashvalePlayer::DoSwipeEnded() {
    if (!Enabled()) return;
    TutorialInput();
    ToggleAllDirectionsInput(true);
    IsOnTutorial = false;
}

void DashvalePlayer::TutorialInput() {
    if (!IsOnTutorial) return;
    // Input goes off before the event, so a listener may turn it on again without having that
    // undone.
    ToggleAllDirectionsInput(false);
    if (OnTutorialInput) OnTutorialInput();
}

void DashvalePlayer::ChangeLane(int step) {
    // A lane change ends a slide first, even at the outer lane.
    if (_crouching) {
        StopCrouching();
        Trigger(P().Move);
    }
    const DashvaleGameController* c = _gameController.Get();
    const int lanes = c && c->GameplayData() ? c->GameplayData()->TotalLanes : 3;
    // Lanes run from 1 to the lane count. With three lanes, a step of +1 from lane 3 gives 4 and
    // ends here, without a sound.
    const int lane = CurrentLane + step;
    if (lane < 1 || lane > lanes) return;
    if (DashvaleAudioManager* a = c ? c->AudioManager() : nullptr) a->PlayerStrafe();
    // Only the number changes here; EachFixedStep slides the player over at _changeLaneSpeed.
    CurrentLane = lane;
}

// Left raises the lane number and with it the local x: from lane 2 to 3, with three lanes of width
// 1, x goes from 0 to 1.
void DashvalePlayer::MoveLeft() { ChangeLane(+1); }

void DashvalePlayer::MoveRight() { ChangeLane(-1); }

void DashvalePlayer::Jump() {
    // A second swipe in the air is ignored, so jumps can't be chained before landing.
    if (_jumping) return;
    _jumping = true;
    const DashvaleGameController* c = _gameController.Get();
    if (DashvaleAudioManager* a = c ? c->AudioManager() : nullptr) a->PlayerJump();
    // Also raises the collider again if the jump starts from a slide.
    StopCrouching();
    StopStumblingAnimation();
    _jumpRoutine = StartRoutine(JumpRoutine());
}

// Measures progress in metres run, not in seconds, so a jump covers the same stretch of track at
// any speed. With a jump distance of 4, a step of 0.2 m adds 0.05 to t. Rise and fall have their
// own distances and curves but share one height.
engine::Routine DashvalePlayer::JumpRoutine() {
    if (SlideDustFX* dust = _slideDustFX.Get()) dust->Show(0, 0.05f, false);
    Trigger(P().JumpStart);
    float t = 0;
    while (true) {
        t += MetersRanThisTick() / _jumpDistance;
        if (t > 1) break;
        // Only stored here; EachFixedStep applies it while _jumping is set.
        _currentPositionY = _startPosition.y + _jumpCurve.Evaluate(t) * _jumpHeight;
        co_await engine::WaitForFixedUpdate{};
    }
    Trigger(P().JumpFinish);
    t = 0;
    while (true) {
        t += MetersRanThisTick() / _fallDistance;
        if (t > 1) break;
        _currentPositionY = _startPosition.y + _fallCurve.Evaluate(t) * _jumpHeight;
        co_await engine::WaitForFixedUpdate{};
    }
    if (SlideDustFX* dust = _slideDustFX.Get()) dust->Show(0, 0.05f, false);
    // The loop ends before the curve is read at its end, so the exact ground height is set here.
    _currentPositionY = _startPosition.y;
    StopJumping();
    Trigger(P().Move);
}

// May be called with no jump running. It leaves the height alone, and EachFixedStep then brings
// the player down.
void DashvalePlayer::StopJumping() {
    StopRoutine(_jumpRoutine);
    _jumpRoutine = {};
    // A trigger the animator hasn't used yet stays set and would play the jump later, in the
    // middle of another move.
    ResetTrigger(P().JumpStart);
    ResetTrigger(P().JumpFinish);
    _jumping = false;
}

void DashvalePlayer::Crouch() {
    // A swipe down during a slide prolongs it: the distance starts again from 0, while the low
    // collider and the pose stay, with no second start trigger or sound.
    if (_crouching) {
        if (SlideDustFX* dust = _slideDustFX.Get()) dust->Hide();
        StopRoutine(_crouchRoutine);
        _crouchRoutine = StartRoutine(CrouchRoutine());
        return;
    }
    _crouching = true;
    const DashvaleGameController* c = _gameController.Get();
    if (DashvaleAudioManager* a = c ? c->AudioManager() : nullptr) a->PlayerSlide();
    // Swiping down in the air ends the jump, so this is also the way to land early.
    StopJumping();
    StopStumblingAnimation();
    Trigger(P().CrouchStart);
    _crouchRoutine = StartRoutine(CrouchRoutine());
    if (engine::CapsuleCollider* capsule = _capsuleCollider.Get()) {
        capsule->SetHeight(_crouchHeight);
        // The centre is half the height, which keeps the collider's lower end at 0: a height of 1
        // with its centre at 0.5 spans 0 to 1.
        capsule->SetCenter(engine::Vector3(capsule->Center().x, _crouchHeight * 0.5f, capsule->Center().z));
    }
}

engine::Routine DashvalePlayer::CrouchRoutine() {
    if (SlideDustFX* dust = _slideDustFX.Get()) dust->Show(0.1f, 5, true);
    float t = 0;
    while (true) {
        // Counted in metres, as in JumpRoutine, so a slide's length doesn't depend on the speed.
        t += MetersRanThisTick() / _crouchDistance;
        if (t > 1) break;
        co_await engine::WaitForFixedUpdate{};
    }
    // The collider stays low while the player stands up; StopCrouching raises it after
    // _standDistance.
    Trigger(P().CrouchFinish);
    t = 0;
    while (true) {
        t += MetersRanThisTick() / _standDistance;
        if (t > 1) break;
        co_await engine::WaitForFixedUpdate{};
    }
    StopCrouching();
    Trigger(P().Move);
}

// Restores the standing collider whether or not a slide was running, so the callers needn't check
// first.
void DashvalePlayer::StopCrouching() {
    StopRoutine(_crouchRoutine);
    _crouchRoutine = {};
    if (SlideDustFX* dust = _slideDustFX.Get()) dust->Hide();
    if (engine::CapsuleCollider* capsule = _capsuleCollider.Get()) {
        capsule->SetHeight(_normalHeight);
        capsule->SetCenter(engine::Vector3(capsule->Center().x, _normalHeight * 0.5f, capsule->Center().z));
    }
    ResetTrigger(P().CrouchStart);
    ResetTrigger(P().CrouchFinish);
    _crouching = false;
}

void DashvalePlayer::StumbleAnimation() {
    if (_stumblingAnimation) return;
    _stumblingAnimation = true;
    StopCrouching();
    StopJumping();
    _stumbleRoutine = StartRoutine(StumbleRoutine());
}

// Runs on time rather than metres, so it finishes even when the run stands still. The first phase
// takes 80 percent of the stumble's duration and the second 20: for 1 s, 0.8 and 0.2 s.
engine::Routine DashvalePlayer::StumbleRoutine() {
    Trigger(P().StumbleStart);
    float t = 0;
    while (true) {
        t += engine::Engine::Current().FixedDeltaTime() / (StumbleDuration() * 0.8f);
        if (t > 1) break;
        co_await engine::WaitForFixedUpdate{};
    }
    Trigger(P().StumbleFinish);
    t = 0;
    while (true) {
        t += engine::Engine::Current().FixedDeltaTime() / (StumbleDuration() * 0.2f);
        if (t > 1) break;
        co_await engine::WaitForFixedUpdate{};
    }
    StopStumblingAnimation();
    Trigger(P().Move);
}

// Ends the animation only; invincibility lasts until DoStumbleEnded.
void DashvalePlayer::StopStumblingAnimation() {
    StopRoutine(_stumbleRoutine);
    _stumbleRoutine = {};
    ResetTrigger(P().StumbleStart);
    ResetTrigger(P().StumbleFinish);
    _stumblingAnimation = false;
}

engine::Routine DashvalePlayer::BlinkRoutine(engine::Ref<engine::SceneObject> target, float duration,
                                             bool activeState) {
    // Counts frame time, unlike the stumble animation, because visibility changes per frame.
    float t = 0;
    while (true) {
        engine::Engine& e = engine::Engine::Current();
        t += e.DeltaTime() / duration;
        // Looked up anew each frame, since the object may be gone by then; the time still runs out
        // and ends the stumble.
        engine::SceneObject* o = target.Get();
        if (t > 1) {
            if (o) o->SetActive(activeState);
            DoStumbleEnded();
            co_return;
        }
        // PingPong swings between 0 and _blinkRate, and the lower 80 percent counts as shown. At a
        // rate of 0.5 each 1 s cycle hides the model from 0.4 to 0.6 s.
        const bool below = engine::Mathf::PingPong(static_cast<float>(e.GameTime()), _blinkRate) < 0.8f * _blinkRate;
        if (o) o->SetActive(activeState ? below : !below);
        co_await engine::NextFrame{};
    }
}

void DashvalePlayer::DoStumbleEnded() {
    _invincibleStumble = false;
    StopRoutine(_blinkRoutine);
    _blinkRoutine = {};
    // Blinking may have stopped while the model was hidden, so it is shown in any case.
    if (engine::SceneObject* model = _renderer.Get()) model->SetActive(true);
    if (engine::CapsuleCollider* capsule = _capsuleCollider.Get()) capsule->SetEnabled(true);
}

void DashvalePlayer::DoGameStopped() { ToggleAllDirectionsInput(false); }

// --- contacts --------------------------------------------------------------------------------

void DashvalePlayer::Smash(engine::Collider& other, TrackObject& trackObject) {
    engine::SceneObject* touched = other.GetSceneObject();
    if (engine::SceneObject* fx = RunnerPrefabs::Get(_destroyFXTemplate))
        core::SimplePool::Spawn(fx, GetTransform()->Position() + engine::Vector3::Up() * 0.5f,
                                engine::Quaternion::Identity());
    // Raised before the despawn, so listeners still find the obstacle in place. They get the
    // touched collider's object, while the despawn takes the track object's, which may be a parent
    // of it.
    if (OnObstacleDespawn) OnObstacleDespawn(touched);
    core::SimplePool::Despawn(trackObject.GetSceneObject());
}

void DashvalePlayer::WhenTriggerEntered(engine::Collider& other) {
    if (!_allowCollisions) return;
    // Searched upward because the collider may sit on a child of the track object.
    TrackObject* t = other.GetComponentInParent<TrackObject>();
    if (!t) return;
    const TrackSegment* segment = t->GetComponentInParent<TrackSegment>();
    // Stays empty for a track object outside any segment.
    const std::string segmentName = segment ? segment->Name() : std::string();
    using K = TrackObject::TrackObjectType;
    switch (t->Type) {
        case K::Obstacle:
            // Tested before the boost, so a stumbling player passes through the obstacle without
            // smashing or reporting it. Coins, lives and powerups still count during that time.
            if (_invincibleStumble) return;
            if (IsSpeedBoostPowerupActive) return Smash(other, *t);
            if (OnObstacleCollision) OnObstacleCollision(other.GetSceneObject(), t->Name(), segmentName);
            return;
        case K::Coin:
            if (OnCoinCollision) OnCoinCollision(other.GetSceneObject());
            return;
        case K::Tutorial:
            if (OnTutorialCollision) OnTutorialCollision(t->TutorialType);
            return;
        case K::Life:
            if (OnLifeCollision) OnLifeCollision(t->GetSceneObject());
            return;
        case K::PowerupSuperSpeed:
            if (OnPowerupCollision) OnPowerupCollision(PowerupType::SpeedBoost, t->GetSceneObject());
            return;
        case K::PowerupCoinMagnet:
            if (OnPowerupCollision) OnPowerupCollision(PowerupType::CoinMagnet, t->GetSceneObject());
            return;
        case K::SpeedLane:
            if (OnSpeedLaneCollision) OnSpeedLaneCollision(t->Name(), segmentName);
            return;
        case K::Combo:
            if (OnComboCollision) OnComboCollision(t->ComboChain, t->ComboData, t->GetSceneObject());
            return;
        case K::Projectile:
            if (_invincibleStumble) return;
            if (IsSpeedBoostPowerupActive) return Smash(other, *t);
            if (OnProjectileCollision) OnProjectileCollision(t->GetSceneObject());
            return;
    }
    // Each case above returns, so only a type without a case gets here.
    engine::Debug::LogError("DashvalePlayer: argument out of range: the track object's type");
}

}  // namespace runner
