/*
 * Builds ready-made tweens for transforms, audio sources and materials. A value with a plain
 * getter and setter goes to BoundTween, which gets the object, the end value and two small
 * callbacks. Turns by Euler angles or about an axis, punches and shakes go to Tween::Custom
 * instead: its start callback captures the transform's state, and its apply callback computes each
 * frame from that state and the eased progress. The two callbacks share the state through a
 * shared_ptr, and nothing is read from the transform's rotation, or drawn at random for a shake,
 * until the tween starts.
 */
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/services/Random.h"
#include "engine/tween/BoundTween.h"

namespace engine {

namespace {
using detail::BoundTween;

// A rotation tween: `at` gives the rotation from the start rotation (and its Euler angles) and
// the eased progress.
template <class F>
TweenPtr RotationTween(Transform& t, bool local, float duration, F at) {
    // Both callbacks look the transform up through this handle and check for null, as the tween's
    // handle can outlive the transform.
    Ref<Transform> ref(&t);
    struct Start {
        Quaternion rotation;
        Vector3 euler;
    };
    // Shared, because the two callbacks are separate function objects: with a copy in each, what
    // the start callback captures would never reach the apply callback.
    auto start = std::make_shared<Start>();
    // The target is handed over as an Object, so it is watched and the tween is killed once the
    // transform is destroyed.
    return Tween::Custom(
               [ref, start, local] {
                   Transform* p = ref.Get();
                   if (!p) return false;
                   start->rotation = local ? p->LocalRotation() : p->Rotation();
                   // Recovered from the quaternion, so these angles need not be the ones the
                   // rotation was once set with; different triples can describe one orientation.
                   start->euler = start->rotation.EulerAngles();
                   return true;
               },
               [ref, start, local, at](float e) {
                   Transform* p = ref.Get();
                   if (!p) return;
                   // Computed from the captured start and not from the current rotation, so
                   // rounding doesn't build up over frames and progress may run backwards or past
                   // 1. Whatever else turns the transform meanwhile is overwritten.
                   Quaternion q = at(start->rotation, start->euler, e);
                   if (local)
                       p->SetLocalRotation(q);
                   else
                       p->SetRotation(q);
               },
               duration)
        ->SetTarget(static_cast<const Object*>(&t));
}

// Each mode differs only in the function that maps the start and the progress to a rotation;
// `Fast` leaves the switch for the slerp at the end.
TweenPtr EulerTween(Transform& t, bool local, const Vector3& to, float duration, RotateMode mode) {
    switch (mode) {
        case RotateMode::FastBeyond360:
            // Interpolates the three angles as plain numbers, so whole turns count: from 0 to 720
            // about y, progress 0.25 gives 180 and progress 0.5 a full turn.
            return RotationTween(t, local, duration, [to](const Quaternion&, const Vector3& from, float e) {
                return Quaternion::Euler(Vector3::LerpUnclamped(from, to, e));
            });
        case RotateMode::WorldAxisAdd:
            // The added turn stands on the left, so it happens about the fixed outer axes: the
            // world's, or the parent's when `local` is set. With `to` = (0, 90, 0), progress 0.5
            // adds 45 degrees.
            return RotationTween(t, local, duration, [to](const Quaternion& from, const Vector3&, float e) {
                return Quaternion::Euler(to * e) * from;
            });
        case RotateMode::LocalAxisAdd:
            // On the right, the added turn happens about the transform's own axes as they stood at
            // the start.
            return RotationTween(t, local, duration, [to](const Quaternion& from, const Vector3&, float e) {
                return from * Quaternion::Euler(to * e);
            });
        case RotateMode::Fast:
            break;
    }
    // An orientation can't count turns: 0, 360 and 720 degrees about an axis all describe the same
    // end, so the slerp heads for the pose and not for the number of degrees.
    Quaternion end = Quaternion::Euler(to);
    return RotationTween(t, local, duration, [end](const Quaternion& from, const Vector3&, float e) {
        return Quaternion::SlerpUnclamped(from, end, e);
    });
}

// Which value an offset path moves. The capture and the write in OffsetTween both depend on it, so
// a new part needs handling in both.
enum class Part { LocalPosition, LocalScale, LocalRotation };

// Punch and shake: an offset path over the local position, scale or rotation (Euler degrees).
template <class Path>
TweenPtr OffsetTween(Transform& t, Part part, float duration, std::function<Path()> makePath) {
    Ref<Transform> ref(&t);
    struct State {
        Vector3 vector;
        Quaternion rotation;
        Path path;
    };
    auto state = std::make_shared<State>();
    // Linear ease replaces the default, so the swings of a punch and the waypoints of a shake are
    // evenly spaced in time; a later SetEase by the caller still overrides it.
    return Tween::Custom(
               [ref, state, part, makePath] {
                   Transform* p = ref.Get();
                   if (!p) return false;
                   state->vector = part == Part::LocalScale ? p->LocalScale() : p->LocalPosition();
                   state->rotation = p->LocalRotation();
                   // Made when the tween starts and not when it is created, so a shake draws its
                   // random points only then.
                   state->path = makePath();
                   return true;
               },
               [ref, state, part](float e) {
                   Transform* p = ref.Get();
                   if (!p) return;
                   // Offsets are added to the captured start, never to the last frame's value, so
                   // they don't pile up. Both paths give zero at progress 1, which puts the
                   // transform back where it started.
                   Vector3 offset = state->path(e);
                   switch (part) {
                       case Part::LocalPosition:
                           p->SetLocalPosition(state->vector + offset);
                           break;
                       case Part::LocalScale:
                           p->SetLocalScale(state->vector + offset);
                           break;
                       case Part::LocalRotation:
                           // Here the offset is read as Euler degrees and applied about the
                           // transform's own axes.
                           p->SetLocalRotation(state->rotation * Quaternion::Euler(offset));
                           break;
                   }
               },
               duration)
        ->SetTarget(static_cast<const Object*>(&t))
        ->SetEase(Ease::Linear);
}

// Scales one fixed vector by PunchWave, so the whole motion stays on the line along `punch`, ahead
// of the start or behind it.
struct PunchPath {
    Vector3 punch;
    int vibrato = 10;
    float elasticity = 1;
    Vector3 operator()(float t) const { return punch * detail::PunchWave(t, vibrato, elasticity); }
};

TweenPtr Punch(Transform& t, Part part, const Vector3& punch, float duration, int vibrato, float elasticity) {
    // NaN is replaced first because std::clamp would let it through: its comparisons with both
    // bounds are false.
    PunchPath path{punch, vibrato, std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f)};
    // A punch has nothing random in it, so the factory just hands out a copy of the same path.
    return OffsetTween<PunchPath>(t, part, duration, [path] { return path; });
}

// Fading random waypoints from zero back to zero, joined by straight lines.
struct ShakePath {
    std::vector<Vector3> points;
    Vector3 operator()(float t) const {
        // Covers the empty default path; with fewer than two points, `size() - 2` below would wrap
        // around to a huge index.
        if (points.size() < 2) return Vector3::Zero();
        // Overshooting eases hand in progress outside [0, 1]. A negative value must not reach the
        // cast to size_t, and past the end the shake rests at its last point.
        t = std::clamp(t, 0.0f, 1.0f);
        float x = t * static_cast<float>(points.size() - 1);
        // Capped so that `i + 1` stays valid at the very end. With 6 points, t = 0.5 gives x =
        // 2.5, halfway between points 2 and 3; t = 1 gives x = 5, so i = 4 and the fraction 1
        // lands on point 5.
        size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
        return Vector3::LerpUnclamped(points[i], points[i + 1], x - static_cast<float>(i));
    }
};

// Gives `count` random waypoints between two zeros, so the path has `count + 2` points.
ShakePath MakeShake(float duration, const Vector3& strength, int vibrato, float randomness) {
    ShakePath path;
    // Here `vibrato` means waypoints per second: 10 over 0.5 s gives 5. A negative or zero vibrato
    // or duration still leaves one waypoint, which also keeps the division by `count` below valid.
    int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) *
                                                         std::max(0.0f, duration))));
    // Bounds the list for long shakes: vibrato 10 over an hour would ask for 36,000 points.
    count = std::min(count, 10'000);
    // At 0 the shake goes back and forth along one line; at 180 the next direction may be any.
    randomness = std::isnan(randomness) ? 0 : std::clamp(randomness, 0.0f, 180.0f);
    Random& random = Engine::Current().GetRandom();
    path.points.push_back(Vector3::Zero());
    Vector3 dir = random.OnUnitSphere();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Roughly back the way it came, turned by up to `randomness` degrees.
            Vector3 back = -dir;
            // An axis at right angles to `back` makes the new direction differ from it by exactly
            // the drawn angle; the random vector picks the plane of the turn.
            Vector3 axis = Vector3::Cross(back, random.OnUnitSphere());
            // When the random vector is nearly parallel to `back`, the cross product is close to
            // zero and can't be normalized reliably. The fallback picks the axis that `back` is
            // not close to: for back = (1, 0, 0), Right would give zero again, so Up is used.
            if (axis.SqrMagnitude() < 1e-6f)
                axis = Vector3::Cross(back, std::fabs(back.x) < 0.9f ? Vector3::Right() : Vector3::Up());
            dir = Quaternion::AngleAxis(random.Range(-randomness, randomness), axis.Normalized()) * back;
        }
        // Falls in even steps: with 5 waypoints the factors are 1, 0.8, 0.6, 0.4 and 0.2, and the
        // closing zero completes the fade.
        float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        // Scaled per axis, so a zero in `strength` keeps that axis still.
        path.points.push_back(Vector3::Scale(dir, strength) * fade);
    }
    path.points.push_back(Vector3::Zero());
    return path;
}

TweenPtr Shake(Transform& t, Part part, float duration, const Vector3& strength, int vibrato,
               float randomness) {
    // Captures by value, which copies the vector behind the `strength` reference too: the factory
    // runs at the tween's start, long after this call returned.
    return OffsetTween<ShakePath>(t, part, duration,
                                  [=] { return MakeShake(duration, strength, vibrato, randomness); });
}
}  // namespace

// A sine of `vibrato` half waves that fades linearly to zero, with the negative swings scaled by
// `elasticity`. With vibrato 10, t = 0.05 is the first crest and gives 0.95; t = 0.15 is the first
// trough and gives -0.85 times the elasticity, so elasticity 0 never swings back.
float detail::PunchWave(float t, int vibrato, float elasticity) {
    // Both ends give exactly zero instead of a sine's rounding remainder. Written as a negation so
    // that NaN lands here as well.
    if (!(t > 0.0f && t < 1.0f)) return 0.0f;
    float n = static_cast<float>(std::max(1, vibrato));
    float s = std::sin(std::numbers::pi_v<float> * n * t);
    if (s < 0) s *= elasticity;
    return s * (1.0f - t);
}

// --- Transform ---------------------------------------------------------------------------------

TweenPtr TweenShortcuts::Move(Transform& t, const Vector3& to, float duration) {
    // Even a world move passes the address of the local position, so LocalPosition() has to return
    // a reference and not a temporary.
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.Position(); },
        [](Transform& p, Vector3 v) { p.SetPosition(v); },
        &t.LocalPosition());
}

TweenPtr TweenShortcuts::MoveX(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.Position().x; },
        [](Transform& p, float v) {
            // The position is read afresh at each write and only x is replaced, so another tween
            // or other code can move y and z at the same time.
            Vector3 q = p.Position();
            q.x = v;
            p.SetPosition(q);
        },
        &t.LocalPosition());
}

TweenPtr TweenShortcuts::MoveY(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.Position().y; },
        [](Transform& p, float v) {
            Vector3 q = p.Position();
            q.y = v;
            p.SetPosition(q);
        },
        &t.LocalPosition());
}

TweenPtr TweenShortcuts::MoveZ(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.Position().z; },
        [](Transform& p, float v) {
            Vector3 q = p.Position();
            q.z = v;
            p.SetPosition(q);
        },
        &t.LocalPosition());
}

TweenPtr TweenShortcuts::LocalMove(Transform& t, const Vector3& to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalPosition(); },
        [](Transform& p, Vector3 v) { p.SetLocalPosition(v); },
        &t.LocalPosition());
}

TweenPtr TweenShortcuts::LocalMoveX(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalPosition().x; },
        [](Transform& p, float v) {
            // Along the parent's x axis, which under a rotated parent is not the world's.
            Vector3 q = p.LocalPosition();
            q.x = v;
            p.SetLocalPosition(q);
        },
        &t.LocalPosition());
}

TweenPtr TweenShortcuts::LocalMoveY(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalPosition().y; },
        [](Transform& p, float v) {
            Vector3 q = p.LocalPosition();
            q.y = v;
            p.SetLocalPosition(q);
        },
        &t.LocalPosition());
}

TweenPtr TweenShortcuts::LocalMoveZ(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalPosition().z; },
        [](Transform& p, float v) {
            Vector3 q = p.LocalPosition();
            q.z = v;
            p.SetLocalPosition(q);
        },
        &t.LocalPosition());
}

TweenPtr TweenShortcuts::Scale(Transform& t, const Vector3& to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalScale(); },
        [](Transform& p, Vector3 v) { p.SetLocalScale(v); },
        &t.LocalScale());
}

TweenPtr TweenShortcuts::Scale(Transform& t, float to, float duration) {
    // The end is uniform whatever the start was: (1, 2, 1) scaled to 2 ends at (2, 2, 2), so the
    // proportions are not kept.
    return Scale(t, Vector3(to, to, to), duration);
}

TweenPtr TweenShortcuts::ScaleX(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalScale().x; },
        [](Transform& p, float v) {
            Vector3 q = p.LocalScale();
            q.x = v;
            p.SetLocalScale(q);
        },
        &t.LocalScale());
}

TweenPtr TweenShortcuts::ScaleY(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalScale().y; },
        [](Transform& p, float v) {
            Vector3 q = p.LocalScale();
            q.y = v;
            p.SetLocalScale(q);
        },
        &t.LocalScale());
}

TweenPtr TweenShortcuts::ScaleZ(Transform& t, float to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalScale().z; },
        [](Transform& p, float v) {
            Vector3 q = p.LocalScale();
            q.z = v;
            p.SetLocalScale(q);
        },
        &t.LocalScale());
}

TweenPtr TweenShortcuts::Rotate(Transform& t, const Vector3& toEuler, float duration, RotateMode mode) {
    return EulerTween(t, false, toEuler, duration, mode);
}

TweenPtr TweenShortcuts::Rotate(Transform& t, const Quaternion& to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.Rotation(); },
        [](Transform& p, Quaternion q) { p.SetRotation(q); });
}

TweenPtr TweenShortcuts::LocalRotate(Transform& t, const Vector3& toEuler, float duration, RotateMode mode) {
    return EulerTween(t, true, toEuler, duration, mode);
}

TweenPtr TweenShortcuts::LocalRotate(Transform& t, const Quaternion& to, float duration) {
    return BoundTween(
        t, to, duration, [](Transform& p) { return p.LocalRotation(); },
        [](Transform& p, Quaternion q) { p.SetLocalRotation(q); });
}

TweenPtr TweenShortcuts::LocalAxisRotate(Transform& t, const Vector3& axis, float angle, float duration) {
    // The angle is scaled and the axis stays fixed, so whole turns are kept: with 720, progress
    // 0.25 gives 180 degrees. Multiplying on the right takes the axis in the transform's own space
    // at the start.
    return RotationTween(t, true, duration, [axis, angle](const Quaternion& from, const Vector3&, float e) {
        return from * Quaternion::AngleAxis(angle * e, axis);
    });
}

TweenPtr TweenShortcuts::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato,
                                       float elasticity) {
    return Punch(t, Part::LocalPosition, punch, duration, vibrato, elasticity);
}

TweenPtr TweenShortcuts::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                                    float elasticity) {
    // The punch is added to the scale, not multiplied: 0.2 on a scale of 2 crests at 2.19 with
    // vibrato 10.
    return Punch(t, Part::LocalScale, punch, duration, vibrato, elasticity);
}

TweenPtr TweenShortcuts::PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato,
                                       float elasticity) {
    return Punch(t, Part::LocalRotation, punch, duration, vibrato, elasticity);
}

TweenPtr TweenShortcuts::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato,
                                       float randomness) {
    return Shake(t, Part::LocalPosition, duration, strength, vibrato, randomness);
}

TweenPtr TweenShortcuts::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                       float randomness) {
    return Shake(t, Part::LocalPosition, duration, Vector3(strength, strength, strength), vibrato,
                 randomness);
}

TweenPtr TweenShortcuts::ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato,
                                       float randomness) {
    return Shake(t, Part::LocalRotation, duration, strength, vibrato, randomness);
}

TweenPtr TweenShortcuts::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                       float randomness) {
    return Shake(t, Part::LocalRotation, duration, Vector3(strength, strength, strength), vibrato,
                 randomness);
}

TweenPtr TweenShortcuts::ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato,
                                    float randomness) {
    return Shake(t, Part::LocalScale, duration, strength, vibrato, randomness);
}

TweenPtr TweenShortcuts::ShakeScale(Transform& t, float duration, float strength, int vibrato,
                                    float randomness) {
    // Equal strength does not mean a uniform scale: each waypoint has a random direction, so the
    // three axes change by different amounts.
    return Shake(t, Part::LocalScale, duration, Vector3(strength, strength, strength), vibrato, randomness);
}

// --- AudioSource -------------------------------------------------------------------------------

TweenPtr TweenShortcuts::Fade(AudioSource& source, float toVolume, float duration) {
    // The callbacks capture nothing and get the source as an argument, so they hold no pointer to
    // it themselves.
    return BoundTween(
        source, toVolume, duration, [](AudioSource& s) { return s.Volume(); },
        [](AudioSource& s, float v) { s.SetVolume(v); });
}

// --- Material ----------------------------------------------------------------------------------

TweenPtr TweenShortcuts::ColorTo(Material& m, const engine::Color& to, float duration) {
    return ColorTo(m, to, "_Color", duration);
}

TweenPtr TweenShortcuts::ColorTo(Material& m, const engine::Color& to, std::string_view property,
                                 float duration) {
    // Copied because the callbacks run long after this call, when the characters behind the view
    // may be gone.
    std::string name(property);
    return BoundTween(
        m, to, duration, [name](Material& p) { return p.GetColor(name); },
        [name](Material& p, engine::Color c) { p.SetColor(name, c); });
}

TweenPtr TweenShortcuts::Fade(Material& m, float toAlpha, float duration) {
    return Fade(m, toAlpha, "_Color", duration);
}

TweenPtr TweenShortcuts::Fade(Material& m, float toAlpha, std::string_view property, float duration) {
    std::string name(property);
    return BoundTween(
        m, toAlpha, duration, [name](Material& p) { return p.GetColor(name).a; },
        [name](Material& p, float a) {
            // Takes the current colour and replaces only its alpha, so red, green and blue can
            // change meanwhile. A ColorTo on the same property writes alpha too, and then
            // whichever updates later in the frame decides it.
            engine::Color c = p.GetColor(name);
            c.a = a;
            p.SetColor(name, c);
        });
}

TweenPtr TweenShortcuts::FloatTo(Material& m, float to, std::string_view property, float duration) {
    std::string name(property);
    return BoundTween(
        m, to, duration, [name](Material& p) { return p.GetFloat(name); },
        [name](Material& p, float v) { p.SetFloat(name, v); });
}

TweenPtr TweenShortcuts::VectorTo(Material& m, const Vector4& to, std::string_view property, float duration) {
    // The getter and the setter each keep their own copy of the name, so neither depends on the
    // caller's string.
    std::string name(property);
    return BoundTween(
        m, to, duration, [name](Material& p) { return p.GetVector(name); },
        [name](Material& p, Vector4 v) { p.SetVector(name, v); });
}

TweenPtr TweenShortcuts::MainTextureOffset(Material& m, const Vector2& to, float duration) {
    return BoundTween(
        m, to, duration, [](Material& p) { return p.MainTextureOffset(); },
        [](Material& p, Vector2 v) { p.SetMainTextureOffset(v); });
}

}  // namespace engine
