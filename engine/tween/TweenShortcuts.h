#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class AudioSource;
class Material;

// How an Euler-angle rotation tween travels.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation, never more than 180 degrees
    FastBeyond360,  // angle by angle as given, whole turns included: (0, 1080, 0) spins three times
    WorldAxisAdd,   // adds the angles about the world (for local tweens: the parent's) axes
    LocalAxisAdd,   // adds the angles about the object's own axes
};

// Ready-made tweens of engine objects. Each sets the object as the tween's target, holds it
// weakly (a tween whose object is destroyed is killed without touching it) and reads its start
// value when the tween starts. UI shortcuts are in UiTweens.
struct TweenShortcuts {
    // --- Transform ---------------------------------------------------------------------------
    static TweenPtr Move(Transform& t, const Vector3& to, float duration);
    static TweenPtr MoveX(Transform& t, float to, float duration);
    static TweenPtr MoveY(Transform& t, float to, float duration);
    static TweenPtr MoveZ(Transform& t, float to, float duration);
    static TweenPtr LocalMove(Transform& t, const Vector3& to, float duration);
    static TweenPtr LocalMoveX(Transform& t, float to, float duration);
    static TweenPtr LocalMoveY(Transform& t, float to, float duration);
    static TweenPtr LocalMoveZ(Transform& t, float to, float duration);
    // Local scale (Scale and LocalScale are the same tween).
    static TweenPtr Scale(Transform& t, const Vector3& to, float duration);
    static TweenPtr Scale(Transform& t, float to, float duration);
    static TweenPtr ScaleX(Transform& t, float to, float duration);
    static TweenPtr ScaleY(Transform& t, float to, float duration);
    static TweenPtr ScaleZ(Transform& t, float to, float duration);
    static TweenPtr LocalScale(Transform& t, const Vector3& to, float duration) {
        return Scale(t, to, duration);
    }
    static TweenPtr LocalScale(Transform& t, float to, float duration) { return Scale(t, to, duration); }
    // World rotation.
    static TweenPtr Rotate(Transform& t, const Vector3& toEuler, float duration,
                           RotateMode mode = RotateMode::Fast);
    static TweenPtr Rotate(Transform& t, const Quaternion& to, float duration);
    // Local rotation.
    static TweenPtr LocalRotate(Transform& t, const Vector3& toEuler, float duration,
                                RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform& t, const Quaternion& to, float duration);
    // Turns the local rotation by `angle` degrees about the object's own `axis`.
    static TweenPtr LocalAxisRotate(Transform& t, const Vector3& axis, float angle, float duration);

    // A damped swing away from the start and back to exactly it: `vibrato` half-swings over the
    // duration; `elasticity` in [0, 1] scales the swings past the start (0: only towards `punch`).
    static TweenPtr PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    static TweenPtr PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    // Euler degrees.
    static TweenPtr PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // Random jolts that fade out and end at the start: about `vibrato` per second, each up to
    // `strength` per axis, each turning at most `randomness` degrees away from straight back.
    // Drawn from the engine's Random when the tween starts.
    static TweenPtr ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                                  float randomness = 90);
    static TweenPtr ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90);
    static TweenPtr ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                                  float randomness = 90);
    static TweenPtr ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                                  float randomness = 90);
    static TweenPtr ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90);
    static TweenPtr ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90);

    // --- AudioSource --------------------------------------------------------------------------
    static TweenPtr Fade(AudioSource& source, float toVolume, float duration);

    // --- Material (the main colour "_Color" unless a property is named) -----------------------
    static TweenPtr ColorTo(Material& m, const engine::Color& to, float duration);
    static TweenPtr ColorTo(Material& m, const engine::Color& to, std::string_view property, float duration);
    static TweenPtr Fade(Material& m, float toAlpha, float duration);
    static TweenPtr Fade(Material& m, float toAlpha, std::string_view property, float duration);
    static TweenPtr FloatTo(Material& m, float to, std::string_view property, float duration);
    static TweenPtr VectorTo(Material& m, const Vector4& to, std::string_view property, float duration);
    static TweenPtr MainTextureOffset(Material& m, const Vector2& to, float duration);
};

// Shapes behind the punch and shake shortcuts, usable by other shortcuts.
namespace detail {
// The punch offset factor at linear progress t: 0 at both ends.
float PunchWave(float t, int vibrato, float elasticity);
}  // namespace detail

}  // namespace engine
